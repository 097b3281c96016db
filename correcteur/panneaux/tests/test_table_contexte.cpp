// The table with context of the list of detections: its column widths, the plain text of a copy of
// its rows, and an image of the table (into the build folder).

#include "correcteur/controle/ElementLDD.h"
#include "correcteur/panneaux/CelluleCorr.h"
#include "correcteur/panneaux/ColonnesContexte.h"
#include "correcteur/panneaux/DetectionsView.h"
#include "correcteur/panneaux/TableContexte.h"
#include "correcteur/panneaux/TableViewCorr.h"
#include "fondrel/qt/ConversionsQt.h"
#include "vitrane/noyau/TexteAttribue.h"
#include "fondation/qt/TexteAttribueQt.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QMimeData>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

TEST(ColonnesContexte, LargeurDuMotLePlusLargePlusSesMargesEtLeResteParMoitie) {
    struct Cas {
        std::vector<double> mots;
        double multiplicateur;
        double visible;
        double centre;
        double cote;
    };
    // The centre is the widest word times the multiplier, plus 6; each side takes half of what
    // remains. With 55 and 1.5: 82.5 + 6 = 88.5, then (400 - 88.5) / 2 = 155.75. The 6 is not
    // scaled, and it is all that is left when there are no words, giving sides of 197.
    const Cas cas[] = {
        {{40, 55, 30}, 1.0, 400, 61, 169.5},
        {{40, 55, 30}, 1.5, 400, 88.5, 155.75},
        {{}, 1.0, 400, 6, 197},
    };
    for (const Cas& c : cas) {
        const LargeursColonnesContexte l =
            CalculeLargeursColonnesContexte(c.mots, c.multiplicateur, c.visible);
        EXPECT_DOUBLE_EQ(l.centre, c.centre) << c.multiplicateur << " " << c.mots.size();
        EXPECT_DOUBLE_EQ(l.cote, c.cote) << c.multiplicateur << " " << c.mots.size();
    }
}

// One occurrence: the text before, the word, the text after.
class OccurrenceEssai : public ElementLDD {
public:
    OccurrenceEssai(std::string avant, std::string mot, std::string apres, int position)
        : mesTextes{std::move(avant), std::move(mot), std::move(apres)}, maPosition(position) {}
    // The form is the index into mesTextes: 0 before, 1 the word, 2 after. Any other form gives an
    // empty text instead of reading past the array.
    UniChaineFormatee DonneTexte(int forme) override {
        return forme >= 0 && forme < 3 ? UniChaineFormatee(UniChaine::DepuisUTF8(mesTextes[forme]))
                                       : UniChaineFormatee();
    }
    int DonneSorteCellule() const override { return 3; }
    int DonneOrdreTri() const override { return maPosition; }
    std::string mesTextes[3];
    int maPosition;
};

class RacineEssai : public ElementLDDParent {
public:
    int DonneSorteCellule() const override { return 0; }
};

// A small tree whose elements are owned here, while racine only receives raw pointers to them.
// Each element has its own allocation, so those pointers stay good when the vector grows.
struct Occurrences {
    RacineEssai racine;
    std::vector<std::unique_ptr<OccurrenceEssai>> occurrences;
    Occurrences() {
        Ajoute("Le petit ", "chat", " dort sur le tapis.");
        Ajoute("Un grand ", "chat", " noir passe.");
        Ajoute("Il a vu le ", "chat", ".");
    }
    ~Occurrences() {
        // Removes the elements from last to first while racine is still alive; the vector's own
        // destructor would not promise that order.
        while (!occurrences.empty())
            occurrences.pop_back();
    }
    void Ajoute(std::string avant, std::string mot, std::string apres) {
        // The size is read before the element is added, so the positions are 0, 1 and 2, and the
        // sort order follows the order of the calls.
        occurrences.push_back(std::make_unique<OccurrenceEssai>(
            std::move(avant), std::move(mot), std::move(apres), static_cast<int>(occurrences.size())));
        racine.AjouteEnfant(occurrences.back().get());
    }
};

TEST(TableContexte, CopieEnTexteSimple) {
    // Declared before the model, hence destroyed after it: the model is given a pointer to this
    // root.
    Occurrences arbre;
    ModeleContexte modele;
    modele.MetsRacine(&arbre.racine);
    ASSERT_EQ(modele.rowCount(), 3);
    TableViewCorr table;
    struct Cas {
        std::vector<int> rangees;
        bool ecrit;
        const char* texte;
    };
    // One row is written without a final newline; with several, each row ends with one. Rows asked
    // for as 2, 0 come out in table order, 0 then 2. Row 7 does not exist among the three, so the
    // call returns false and leaves no text.
    const Cas cas[] = {
        {{1}, true, "Un grand \tchat\t noir passe."},
        {{2, 0}, true, "Le petit \tchat\t dort sur le tapis.\nIl a vu le \tchat\t.\n"},
        {{7}, false, ""},
    };
    for (const Cas& c : cas) {
        QMimeData donnees;
        EXPECT_EQ(modele.tableViewWriteRowsToPasteboard(table, c.rangees, donnees), c.ecrit) << c.texte;
        EXPECT_EQ(donnees.text().toStdString(), c.texte);
        // Plain text must be the only format offered, with no rich version beside it.
        if (c.ecrit)
            EXPECT_EQ(donnees.formats(), QStringList{QStringLiteral("text/plain")});
    }
}

TEST(TableContexte, ColonnesAlignementsEtTailleDuTexte) {
    Occurrences arbre;
    ModeleContexte modele;
    modele.MetsRacine(&arbre.racine);
    modele.MetsTextSizeMultiplier(1.5);
    struct Cas {
        int colonne;
        StyleParagraphe::eAlignement alignement;
        StyleParagraphe::eCoupure coupure;
        const char* texte;
    };
    // Each side column is aligned towards the word and cut at its far end, so the context nearest
    // the word stays visible when the column is too narrow.
    const Cas cas[] = {
        {ModeleContexte::kContexteGauche, StyleParagraphe::kAlignementDroite, StyleParagraphe::kTronqueDebut,
         "Le petit "},
        {ModeleContexte::kTexte, StyleParagraphe::kAlignementCentre, StyleParagraphe::kCoupureNette, "chat"},
        {ModeleContexte::kContexteDroit, StyleParagraphe::kAlignementGauche, StyleParagraphe::kTronqueFin,
         " dort sur le tapis."},
    };
    for (const Cas& c : cas) {
        const QModelIndex index = modele.index(0, c.colonne);
        const QVariant valeur = index.data();
        // Checked first because QVariant::value returns a default-constructed object when the
        // conversion is impossible.
        ASSERT_TRUE(valeur.canConvert<TexteAttribue>()) << c.texte;
        const TexteAttribue texte = valeur.value<TexteAttribue>();
        EXPECT_EQ(texte.DonneTexte().EnUTF8(), c.texte);
        const AttributsTexte attributs = texte.DonneAttributsA(0);
        // Stops the test before the paragraph and the font are dereferenced below.
        ASSERT_TRUE(attributs.paragraphe && attributs.police) << c.texte;
        EXPECT_EQ(attributs.paragraphe->alignement, c.alignement) << c.texte;
        EXPECT_EQ(attributs.paragraphe->coupure, c.coupure) << c.texte;
        // The base size is 11, so the multiplier set above gives 16.5.
        EXPECT_DOUBLE_EQ(attributs.police->taille, 11 * 1.5) << c.texte;
        // The tooltip carries the whole text of the cell, which the column may show truncated.
        EXPECT_EQ(index.data(Qt::ToolTipRole).toString().toStdString(), c.texte);
    }
    // Without a root, no rows.
    modele.MetsRacine(nullptr);
    EXPECT_EQ(modele.rowCount(), 0);
}

TEST(TableContexte, SansPrismeLaListeNeMontrePasLaTableEtImageDeLaTable) {
    Occurrences arbre;
    DetectionsView liste;
    liste.MetsRacineSansControleur(&arbre.racine);
    liste.rafraichisListeDetections();
    // The tree has three occurrences, yet without a prism the list stays in outline mode and the
    // context model remains empty.
    EXPECT_EQ(liste.modeListeDetections(), DetectionsView::kModeOutline);
    EXPECT_EQ(liste.modeleContexte()->rowCount(), 0);

    // The table over the occurrences, as a prism shows it, 400 wide.
    TableViewCorr& table = *liste.tableDetectionsAvecContexte();
    // Fills the model directly, since the list left it empty.
    liste.modeleContexte()->MetsRacine(&arbre.racine);
    // Without a parent the table becomes a window of its own, so the size set next does not depend
    // on the list's layout.
    table.setParent(nullptr);
    // Adds the frame on both sides, so that 400 pixels remain inside it.
    table.resize(400 + table.frameWidth() * 2, 120);
    table.show();
    // Lets the pending show and resize events be handled before the column widths are computed
    // from the table.
    QApplication::processEvents();
    liste.ajusteLargeurColonnes();
    // 6 is the width obtained with no words at all, so a larger value shows that the words were
    // measured.
    EXPECT_GT(liste.largeurMinColCentre(), 6);
    EXPECT_EQ(table.columnWidth(ModeleContexte::kContexteGauche),
              table.columnWidth(ModeleContexte::kContexteDroit));
    const QImage image = table.grab().toImage();
    ASSERT_FALSE(image.isNull());
    const QString chemin = QDir(QStringLiteral(QUILLANE_DOSSIER_IMAGES_TESTS))
                               .filePath(QStringLiteral("liste_detections_table_contexte.png"));
    EXPECT_TRUE(image.save(chemin)) << chemin.toStdString();
    // Puts the table back under its container, so that it is again deleted with its parent as Qt
    // does for child widgets.
    table.setParent(liste.vueDetectionsAvecContexte());
}

} // namespace
