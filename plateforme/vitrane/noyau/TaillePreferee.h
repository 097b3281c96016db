#pragma once

// TaillePreferee: what a content view controller answers when its container asks for the size it
// would like (a popover's content that measured its document). The size it announces travels in the
// notification kContentWouldChangeSizeNotification; a container view tells its controller that it
// entered a window with kNSViewDidMoveToWindowNotification (DCVueAvecNotifications).
//
// An announced size comes from a page's script: LisTailleAnnoncee keeps only sizes a view can take.

#include <optional>

struct TailleVue {
    double largeur = 0;
    double hauteur = 0;
    bool operator==(const TailleVue&) const = default;
};

class TaillePreferee {
public:
    virtual ~TaillePreferee() = default;
    virtual TailleVue donneTailleIdeale() const = 0;
};

inline constexpr const char* kNSViewDidMoveToWindowNotification = "kNSViewDidMoveToWindowNotification";
inline constexpr const char* kContentWouldChangeSizeNotification = "kContentWouldChangeSizeNotification";

// No view of the program is wider or higher than this, whatever a page claims.
inline constexpr double kTailleVueMax = 10000;

// The size when both sides are finite numbers in [0, kTailleVueMax]; none otherwise.
std::optional<TailleVue> LisTailleAnnoncee(double largeur, double hauteur);
