#pragma once

// ObjetMonoplateforme: what a plain element (a row of a list, a margin marker) keeps of its
// counterpart in the window toolkit. The element owns its holder and deletes it through the virtual
// destructor; it never needs to know the toolkit class, so its own code stays free of the toolkit.
//
// ObjetMonoplateformeObjC<T>: the holder of one T, held strongly (the holder deletes it). A
// destruction callback, when set, runs once as the holder goes, before the object is deleted, so
// that the view can drop its references to the element first. The callback must not throw: the
// destructor is noexcept, and an exception leaving the callback ends the program.

#include <functional>
#include <memory>
#include <utility>

class ObjetMonoplateforme {
public:
    // Run once by the destructor with the holder that goes.
    using BlocDestruction = std::function<void(ObjetMonoplateforme& holder)>;

    ObjetMonoplateforme(const ObjetMonoplateforme&) = delete;
    ObjetMonoplateforme& operator=(const ObjetMonoplateforme&) = delete;
    virtual ~ObjetMonoplateforme() = default;

    // The held object, untyped, for code that only passes it on; null when none.
    virtual void* DonneObjetNatif() const = 0;
    // Keeps the callback, replacing an earlier one (an empty one removes it).
    virtual void MetsBlocDestruction(BlocDestruction bloc) = 0;

protected:
    ObjetMonoplateforme() = default;
};

template <class T>
class ObjetMonoplateformeObjC final : public ObjetMonoplateforme {
public:
    explicit ObjetMonoplateformeObjC(std::unique_ptr<T> objet) : monObjet(std::move(objet)) {}
    ~ObjetMonoplateformeObjC() override {
        // The callback may still read the object; an exception here cannot leave (noexcept).
        if (monBloc)
            monBloc(*this);
        monBloc = nullptr;
        monObjet.reset();
    }

    void* DonneObjetNatif() const override { return monObjet.get(); }
    T* DonneObjet() const { return monObjet.get(); }
    void MetsBlocDestruction(BlocDestruction bloc) override { monBloc = std::move(bloc); }

private:
    std::unique_ptr<T> monObjet;
    BlocDestruction monBloc;
};
