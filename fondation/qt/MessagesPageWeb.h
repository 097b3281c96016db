#pragma once

// What the program's script in a page view reports over the web channel. The page's own scripts
// cannot reach the channel (it lives in the program's script world), but a page can still fake the
// events the script reads: a message is taken only when it carries exactly the fields of its kind,
// each of its type; anything else is ignored.

#include <QString>
#include <QVariantMap>

#include <optional>

struct MessagePageWeb {
    enum eGenre {
        kSelection,     // texte: the page's selection changed
        kSouris,        // x, y: the mouse moved (document coordinates)
        kClic,          // x, y, nombre, alt, bouton, sequence: a button went up
        kMenuContextuel, // x, y, lien: the context menu was asked for (lien: empty off a link)
        kLien,          // href, sequence: a link was clicked (the page did not follow it)
    };
    eGenre genre = kSelection;
    QString texte;
    double x = 0, y = 0;
    int nombre = 0;
    bool alt = false;
    int bouton = 0;
    qint64 sequence = 0;
    QString lien;
};

std::optional<MessagePageWeb> LisMessagePageWeb(const QVariantMap& message);
