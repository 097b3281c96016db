/*
 * Calls three bridges, which forward C++ notifications to a QObject by method signature, and
 * checks what arrives. A target may implement all, some or none of the methods: AppelleTout fires
 * the same ten calls at whatever target it gets, and the targets record what reaches them.
 * Matching goes through Qt's meta-object, so the target classes need Q_OBJECT and the .moc include
 * at the end.
 */
#include "fondation/qt/PontsFenetres.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// Stand for objects by address alone: the targets compare these pointers and never follow them.
CtrlDictionnaires* const kCtrl = reinterpret_cast<CtrlDictionnaires*>(std::uintptr_t{0x1000});
EtatAbstrait* const kEtat = reinterpret_cast<EtatAbstrait*>(std::uintptr_t{0x2000});

// A window that implements none of the calls.
class CibleMuette : public QObject {
    Q_OBJECT
public slots:
    // Same names, other signatures: must not be taken for the calls.
    void afficheToi() { ++appelsInattendus; }
    void executeJavaScript(int) { ++appelsInattendus; }

public:
    // Stays 0 as long as a method of the right name but the wrong parameters is left alone.
    int appelsInattendus = 0;
};

// A window that implements some of them and notes what it receives.
class CibleEnPartie : public QObject {
    Q_OBJECT
public slots:
    void afficheToi(CtrlDictionnaires* ctrl) { Note("afficheToi", ctrl); }
    // State first, controller second, the reverse of the bridge call OuvrageRetablitEtat(kCtrl,
    // kEtat); swapped arguments would be logged as "?".
    void retablisEtatDansOuvrage(const EtatAbstrait* etat, CtrlDictionnaires* ctrl) {
        Note("retablisEtatDansOuvrage", ctrl, etat);
    }
    void executeJavaScript(const QString& script) {
        appels.push_back("executeJavaScript " + script.toStdString());
    }
    void listeDidChange() { appels.push_back("listeDidChange"); }

public:
    // Invokable but not a slot: the bridge must find this kind of method as well.
    Q_INVOKABLE void requeteDidChange() { appels.push_back("requeteDidChange"); }

    std::vector<std::string> appels;

private:
    // Writes the method's name, then "ctrl" or "etat" for the expected pointer and "?" for another
    // one. A null etat adds nothing, so afficheToi gives "afficheToi ctrl".
    void Note(const char* nom, const void* ctrl, const void* etat = nullptr) {
        std::string appel = nom;
        appel += ctrl == kCtrl ? " ctrl" : " ?";
        if (etat)
            appel += etat == kEtat ? " etat" : " ?";
        appels.push_back(appel);
    }
};

// Every call of the three bridges on one target.
void AppelleTout(QObject* cible) {
    FenOuvrageObjCImpl fenetre(cible);
    fenetre.OuvrageInitialiseOptions(kCtrl);
    fenetre.OuvrageTermineCalculCardinalitay(kCtrl);
    fenetre.OuvrageDebuteReaffichage(kCtrl);
    fenetre.OuvrageDemandeReaffichage(kCtrl);
    fenetre.OuvrageRetablitEtat(kCtrl, kEtat);
    fenetre.OuvrageProduitEtat(kCtrl, kEtat);
    fenetre.OuvrageExecuteJavaScript(kCtrl, UniChaine("chargeLocutions('é');"));
    ListeObserverImpl liste(cible);
    liste.ListeAChange();
    CtrlBibliothequeObserverImpl bibliotheque(cible);
    bibliotheque.MotCourantAChange();
    bibliotheque.RequeteAChange(*reinterpret_cast<const RequeteDictionnaire*>(kEtat));
}

// A null target is accepted by all three bridges and the calls are dropped.
TEST(PontsFenetres, CibleSansMethodeNeRecoitRien) {
    CibleMuette cible;
    EXPECT_NO_THROW(AppelleTout(&cible));
    EXPECT_EQ(cible.appelsInattendus, 0);
    EXPECT_NO_THROW(AppelleTout(nullptr));
}

TEST(PontsFenetres, CibleRecoitExactementSesMethodes) {
    CibleEnPartie cible;
    AppelleTout(&cible);
    // Five of the ten calls find a method, listed in the order AppelleTout makes them; the other
    // five leave no trace. The accented letter must come through as UTF-8.
    const std::vector<std::string> attendus = {
        "afficheToi ctrl",
        "retablisEtatDansOuvrage ctrl etat",
        "executeJavaScript chargeLocutions('é');",
        "listeDidChange",
        "requeteDidChange",
    };
    EXPECT_EQ(cible.appels, attendus);
}

// The bridges do not own their target and notice its destruction: DonneCible turns null, and later
// calls do nothing. The last two calls carry no expectation, they only have to return.
TEST(PontsFenetres, CibleDetruiteNeRecoitPlusRien) {
    auto cible = std::make_unique<CibleEnPartie>();
    ListeObserverImpl liste(cible.get());
    FenOuvrageObjCImpl fenetre(cible.get());
    cible.reset();
    EXPECT_EQ(liste.DonneCible(), nullptr);
    liste.ListeAChange();
    fenetre.OuvrageDemandeReaffichage(kCtrl);
}

TEST(PontsFenetres, RepondA) {
    CibleEnPartie cible;
    EXPECT_TRUE(RepondA(&cible, "afficheToi(CtrlDictionnaires*)"));
    // Spaces before the asterisks and after the comma do not matter, whereas the parameter list
    // does: "afficheToi()" is refused below.
    EXPECT_TRUE(RepondA(&cible, "retablisEtatDansOuvrage(const EtatAbstrait *, CtrlDictionnaires *)"));
    EXPECT_FALSE(RepondA(&cible, "afficheToi()"));
    EXPECT_FALSE(RepondA(nullptr, "afficheToi(CtrlDictionnaires*)"));
}

} // namespace

#include "test_ponts.moc"
