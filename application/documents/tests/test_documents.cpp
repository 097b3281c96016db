#include "DoublesDocuments.h"

#include "application/documents/qt/ConversionTexteRiche.h"
#include "application/documents/qt/QuilDocument.h"
#include "fondation/qt/QuilZoomWindowController.h"
#include "fondrel/qt/ConversionsQt.h"
#include "vitrane/DTextView.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMainWindow>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>

#include <cmath>
#include <filesystem>
#include <functional>

#include <sys/stat.h>

namespace {

TexteRiche Echantillon(bool avecImage) {
    TexteRiche t;
    t.paragraphes.clear();
    FormatCaracteres titre;
    titre.police = u"DejaVu Serif";
    titre.taille = 18;
    titre.gras = true;
    titre.couleur = 0x1020C0;
    FormatCaracteres accent;
    accent.taille = 12;
    accent.italique = true;
    accent.souligne = true;
    accent.fond = 0xFFFF00;
    t.paragraphes.push_back({Alignement::Centre, {{u"Élégie", titre, {}}}});
    t.paragraphes.push_back(
        {Alignement::Justifie,
         {{u"Du texte\tet ", {}, {}}, {u"une œuvre « Привет » 😀", accent, {}}, {u"\u2028suite", {}, {}}}});
    if (avecImage) {
        t.paragraphes.push_back({Alignement::Droite, {{u"\uFFFC", {}, "carre.png"}}});
        t.piecesJointes["carre.png"] = ImagePNG();
    }
    t.paragraphes.push_back({Alignement::Gauche, {{u"fin", {}, {}}}});
    return t;
}

QByteArray LisOctets(const QString& chemin) {
    QFile f(chemin);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void EcrisOctets(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

class Documents : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(monDossier.isValid());
        monControleur =
            std::make_unique<QuilDocumentController>(&mesQuestions, DossierRecuperation(), &mesDefauts);
        monControleur->MetsDelaiAutoEnregistrement(0);
    }
    UniChemin DossierRecuperation() const { return DepuisQStringChemin(monDossier.filePath("recuperation")); }
    QString Chemin(const char* nom) const { return monDossier.filePath(nom); }
    // A new controller over the same recovery folder, as at the next launch.
    void Relance() {
        monControleur.reset();
        monControleur =
            std::make_unique<QuilDocumentController>(&mesQuestions, DossierRecuperation(), &mesDefauts);
        monControleur->MetsDelaiAutoEnregistrement(0);
    }

    QTemporaryDir monDossier;
    QuestionsScriptees mesQuestions;
    DefautsEnMemoire mesDefauts;
    std::unique_ptr<QuilDocumentController> monControleur;
};

} // namespace

TEST_F(Documents, AllerRetourTexteRTFEtRTFD) {
    const struct {
        const char* nom;
        TypeDocument type;
        bool avecImage;
    } cas[] = {{"styled.txt", TypeDocument::Texte, false},
               {"styled.rtf", TypeDocument::RTF, false},
               {"styled.rtfd", TypeDocument::RTFD, true}};
    for (const auto& c : cas) {
        const TexteRiche original = Echantillon(c.avecImage);
        QuilDocument* document = monControleur->NouveauDocument(false);
        MetsTexteRiche(original, *document->DonneDocumentTexte());
        EXPECT_EQ(document->DonneContenu().texte, original) << c.nom << " : par le QTextDocument";
        ASSERT_TRUE(document->EnregistreVers(Chemin(c.nom), c.type)) << c.nom;
        EXPECT_FALSE(document->EstModifie());
        document->FermeSansDemander();

        QuilDocument* relu = monControleur->OuvreDocument(Chemin(c.nom), false);
        ASSERT_NE(relu, nullptr) << c.nom;
        EXPECT_EQ(relu->DonneType(), c.type);
        if (c.type == TypeDocument::Texte) {
            EXPECT_EQ(relu->DonneContenu().texte.DonneTexte(), FichierDocument::DonneTexteBrut(original));
            EXPECT_FALSE(relu->DonneTextView()->EstRiche());
        } else {
            EXPECT_EQ(relu->DonneContenu().texte, original) << c.nom;
            EXPECT_TRUE(relu->DonneTextView()->EstRiche());
        }
        relu->FermeSansDemander();
    }
    EXPECT_TRUE(QFile::exists(Chemin("styled.rtfd/TXT.rtf")));
    EXPECT_TRUE(QFile::exists(Chemin("styled.rtfd/carre.png")));
    // A second save replaces the folder whole and leaves no temporary behind.
    QuilDocument* rtfd = monControleur->OuvreDocument(Chemin("styled.rtfd"), false);
    Tape(*rtfd, " encore");
    ASSERT_TRUE(rtfd->Enregistre());
    EXPECT_TRUE(FichierDocument::LisRTFD(DepuisQStringChemin(Chemin("styled.rtfd")))
                    .DonneTexte()
                    .ends_with(u"fin encore"));
    EXPECT_TRUE(QFile::exists(Chemin("styled.rtfd/carre.png")));
    EXPECT_EQ(QDir(monDossier.path()).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{"styled.rtf", "styled.rtfd", "styled.txt"}));
    EXPECT_TRUE(mesQuestions.erreurs.empty());
}

// A text its encoding cannot hold is never written in UTF-8 behind the user's back.
TEST_F(Documents, EncodageImpossibleDemandeAvantUTF8) {
    const QByteArray latin1 = "charset=latin1\ncaf\xE9\n";
    EcrisOctets(Chemin("latin.txt"), latin1);
    QuilDocument* document = monControleur->OuvreDocument(Chemin("latin.txt"), false);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->DonneEncodage(), EncodageTexte::Latin1);
    Tape(*document, QString::fromUtf8("Привет"));

    // Autosave leaves the file alone and keeps a recovery copy instead.
    EXPECT_TRUE(document->AutoEnregistre());
    EXPECT_EQ(LisOctets(Chemin("latin.txt")), latin1);
    EXPECT_EQ(monControleur->DonneCopies().LisToutes().size(), 1u);

    mesQuestions.reponseUTF8 = false;
    EXPECT_FALSE(document->Enregistre());
    EXPECT_EQ(mesQuestions.nbDemandesUTF8, 1);
    EXPECT_EQ(LisOctets(Chemin("latin.txt")), latin1);
    EXPECT_TRUE(document->EstModifie());

    mesQuestions.reponseUTF8 = true;
    EXPECT_TRUE(document->Enregistre());
    EXPECT_EQ(document->DonneEncodage(), EncodageTexte::UTF8);
    EXPECT_EQ(LisOctets(Chemin("latin.txt")), QString::fromUtf8("charset=latin1\ncafé\nПривет").toUtf8());
    EXPECT_TRUE(monControleur->DonneCopies().LisToutes().empty());
    // Read back as UTF-8 although it still names latin1 (by its tag, or by its UTF-8 bytes).
    EXPECT_EQ(FichierDocument::Lis(DepuisQStringChemin(Chemin("latin.txt"))).encodage, EncodageTexte::UTF8);
}

TEST_F(Documents, TexteMacRomanRestMacRoman) {
    QByteArray mac(200, 'a');
    mac.replace(0, 3, "\x8E\x8E\x8E");
    EcrisOctets(Chemin("mac.txt"), mac);
    QuilDocument* document = monControleur->OuvreDocument(Chemin("mac.txt"), false);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->DonneEncodage(), EncodageTexte::MacRoman);
    EXPECT_TRUE(document->DonneContenu().texte.DonneTexte().starts_with(u"ééé"));
    Tape(*document, "!");
    ASSERT_TRUE(document->Enregistre());
    EXPECT_EQ(LisOctets(Chemin("mac.txt")), mac + "!");
}

TEST_F(Documents, EchecDEcritureSignaleEtAncienFichierIntact) {
    // The target is a folder the new file cannot replace.
    QDir(monDossier.path()).mkpath("occupe.txt");
    EcrisOctets(Chemin("occupe.txt/garde"), "ancien");
    QuilDocument* document = monControleur->NouveauDocument(false);
    Tape(*document, "nouveau");
    EXPECT_FALSE(document->EnregistreVers(Chemin("occupe.txt"), TypeDocument::Texte));
    ASSERT_EQ(mesQuestions.erreurs.size(), 1u);
    EXPECT_TRUE(mesQuestions.erreurs[0].contains("occupe.txt"));
    EXPECT_EQ(LisOctets(Chemin("occupe.txt/garde")), "ancien");
    EXPECT_TRUE(document->EstModifie());
    EXPECT_TRUE(document->EstSansTitre());
    // An RTFD into a folder that does not exist.
    EXPECT_FALSE(document->EnregistreVers(Chemin("absent/texte.rtfd"), TypeDocument::RTFD));
    EXPECT_EQ(mesQuestions.erreurs.size(), 2u);
    EXPECT_EQ(
        QDir(monDossier.path()).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot).size(), 1);
}

TEST_F(Documents, AutoEnregistrementEtRecuperationApresPlantage) {
    EcrisOctets(Chemin("lettre.rtf"), "{\\rtf1 Madame,}");
    QuilDocument* lettre = monControleur->OuvreDocument(Chemin("lettre.rtf"), false);
    ASSERT_NE(lettre, nullptr);
    Tape(*lettre, " bonjour");
    QuilDocument* brouillon = monControleur->NouveauDocument(false);
    MetsTexteRiche(Echantillon(true), *brouillon->DonneDocumentTexte());

    EXPECT_EQ(monControleur->AutoEnregistreDocuments(), 0);
    // In place for the file, a recovery copy for the untitled document.
    EXPECT_EQ(FichierDocument::Lis(DepuisQStringChemin(Chemin("lettre.rtf"))).texte.DonneTexte(),
              u"Madame, bonjour");
    EXPECT_FALSE(lettre->EstModifie());
    ASSERT_EQ(monControleur->DonneCopies().LisToutes().size(), 1u);

    // The program dies with its documents open.
    Relance();
    EXPECT_TRUE(monControleur->DonneDocuments().empty());
    EXPECT_TRUE(monControleur->restaurerDocuments());
    ASSERT_EQ(monControleur->DonneDocuments().size(), 1u);
    QuilDocument* recupere = monControleur->DonneDocuments()[0];
    EXPECT_TRUE(recupere->EstSansTitre());
    EXPECT_TRUE(recupere->EstModifie());
    EXPECT_EQ(recupere->DonneContenu().texte, Echantillon(true));

    // Closed without saving: the copy goes, nothing comes back at the next launch.
    mesQuestions.reponsesEnregistrement = {IQuestionsDocuments::ReponseEnregistrement::NePasEnregistrer};
    EXPECT_TRUE(recupere->Ferme());
    EXPECT_TRUE(monControleur->DonneCopies().LisToutes().empty());
    Relance();
    EXPECT_FALSE(monControleur->restaurerDocuments());
}

TEST_F(Documents, RevenirRendLaVersionEnregistree) {
    EcrisOctets(Chemin("note.txt"), "premier jet");
    QuilDocument* document = monControleur->OuvreDocument(Chemin("note.txt"), false);
    Tape(*document, " corrigé");
    ASSERT_TRUE(document->AutoEnregistre());
    EXPECT_EQ(LisOctets(Chemin("note.txt")), QString::fromUtf8("premier jet corrigé").toUtf8());
    EXPECT_TRUE(document->Revient());
    EXPECT_EQ(document->DonneDocumentTexte()->toPlainText(), "premier jet");
    EXPECT_EQ(LisOctets(Chemin("note.txt")), "premier jet");
    EXPECT_FALSE(document->EstModifie());
}

TEST_F(Documents, RevueDesDocumentsNonEnregistresAvantDeQuitter) {
    using R = IQuestionsDocuments::ReponseEnregistrement;
    const struct {
        const char* nom;
        std::deque<R> reponses;
        bool tousRevus;
        std::size_t nbDemandes;
        std::size_t documentsRestants;
        bool lettreEnregistree;
    } cas[] = {
        {"enregistrer puis ne pas enregistrer", {R::Enregistrer, R::NePasEnregistrer}, true, 2, 0, true},
        {"annuler au premier", {R::Annuler}, false, 1, 2, false},
        {"ne pas enregistrer puis annuler", {R::NePasEnregistrer, R::Annuler}, false, 2, 1, false},
    };
    for (const auto& c : cas) {
        EcrisOctets(Chemin("lettre.txt"), "Cher ami,");
        QuilDocument* lettre = monControleur->OuvreDocument(Chemin("lettre.txt"), false);
        Tape(*lettre, " merci.");
        QuilDocument* brouillon = monControleur->NouveauDocument(false);
        Tape(*brouillon, "idées");
        monControleur->NouveauDocument(false); // unchanged: never asked about
        mesQuestions.reponsesEnregistrement = c.reponses;
        mesQuestions.documentsDemandes.clear();
        mesQuestions.enFermetureLorsDesDemandes.clear();

        bool reponse = !c.tousRevus;
        monControleur->reviewUnsavedDocuments(true,
                                              [&](QuilDocumentController*, bool tous) { reponse = tous; });
        EXPECT_EQ(reponse, c.tousRevus) << c.nom;
        EXPECT_EQ(mesQuestions.documentsDemandes.size(), c.nbDemandes) << c.nom;
        EXPECT_EQ(mesQuestions.enFermetureLorsDesDemandes, std::vector<bool>(c.nbDemandes, true)) << c.nom;
        EXPECT_FALSE(QuilDocumentController::EstEnFermeture());
        EXPECT_EQ(monControleur->DonneDocuments().size(), c.documentsRestants + 1) << c.nom;
        EXPECT_EQ(LisOctets(Chemin("lettre.txt")) == "Cher ami, merci.", c.lettreEnregistree) << c.nom;
        for (QuilDocument* d : std::vector<QuilDocument*>(monControleur->DonneDocuments()))
            d->FermeSansDemander();
    }
}

TEST_F(Documents, FileDeReouvertureRejoueeParRestaurerDocuments) {
    EcrisOctets(Chemin("a.txt"), "A");
    int restaurations = 0;
    monControleur->MetsDelegueRestauration([] { return true; }, [&] { ++restaurations; });
    std::vector<std::pair<QuilDocument*, QString>> fins;
    const auto fin = [&](QuilDocument* d, const QString& e) { fins.emplace_back(d, e); };
    monControleur->reopenDocumentForURL(Chemin("a.txt"), QString(), false, fin);
    monControleur->reopenDocumentForURL(QString(), QString(), false, fin);
    monControleur->reopenDocumentForURL(Chemin("absent.txt"), QString(), false, fin);
    EXPECT_EQ(restaurations, 3);
    EXPECT_TRUE(monControleur->DonneDocuments().empty());

    EXPECT_TRUE(monControleur->restaurerDocuments());
    ASSERT_EQ(fins.size(), 3u);
    ASSERT_NE(fins[0].first, nullptr);
    EXPECT_EQ(fins[0].first->DonneDocumentTexte()->toPlainText(), "A");
    ASSERT_NE(fins[1].first, nullptr);
    EXPECT_TRUE(fins[1].first->EstSansTitre());
    EXPECT_EQ(fins[2].first, nullptr);
    EXPECT_FALSE(fins[2].second.isEmpty());
    EXPECT_FALSE(monControleur->restaurerDocuments());
}

TEST_F(Documents, FichiersRefusesCode259) {
    const struct {
        const char* nom;
        QByteArray octets;
    } cas[] = {{"rapport.pdf", "%PDF-1.4\n..."},
               {"archive.zip", QByteArray("PK\x03\x04rest", 8)},
               {"deguise.txt", QByteArray("\x89PNG\r\n\x1A\n", 8)}};
    for (const auto& c : cas) {
        EcrisOctets(Chemin(c.nom), c.octets);
        try {
            FichierDocument::Lis(DepuisQStringChemin(Chemin(c.nom)));
            ADD_FAILURE() << c.nom;
        } catch (const sdd::exceptions::Exception& e) {
            EXPECT_EQ(e.DonneCode(), FichierDocument::kCodeFichierEndommage) << c.nom;
        }
        QString erreur;
        EXPECT_EQ(monControleur->OuvreDocument(Chemin(c.nom), false, &erreur), nullptr);
        EXPECT_TRUE(erreur.contains(c.nom)) << c.nom;
    }
    // A damaged RTF is reported too, never opened half-read.
    EcrisOctets(Chemin("tronque.rtf"), "{\\rtf1 {\\b gras");
    QString erreur;
    EXPECT_EQ(monControleur->OuvreDocument(Chemin("tronque.rtf"), false, &erreur), nullptr);
    EXPECT_TRUE(erreur.contains("tronqué"));
}

TEST_F(Documents, ToucheEntreeEtCommandeCorrecteur) {
    QuilDocument* document = monControleur->NouveauDocument(false);
    QSignalSpy demandes(document, &QuilDocument::commandeCorrecteur);
    DTextView* vue = document->DonneTextView();
    Tape(*document, " \n\t");
    EXPECT_FALSE(document->DonneActionCorrecteur()->isEnabled());
    QTest::keyClick(vue, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(demandes.count(), 0);
    EXPECT_EQ(document->DonneDocumentTexte()->toPlainText(), " \n\t");

    Tape(*document, "Un texte");
    EXPECT_TRUE(document->DonneActionCorrecteur()->isEnabled());
    QTest::keyClick(vue, Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_EQ(demandes.count(), 1);
    EXPECT_EQ(demandes[0][0].value<QuilDocument*>(), document);
    EXPECT_EQ(document->DonneDocumentTexte()->toPlainText(), " \n\tUn texte");
}

TEST_F(Documents, ImageDansUnRTFDemandeLaConversionEtLaisseLeDocumentIntact) {
    EcrisOctets(Chemin("simple.rtf"), "{\\rtf1 texte}");
    QuilDocument* document = monControleur->OuvreDocument(Chemin("simple.rtf"), false);
    EXPECT_EQ(document->DonneTypesEcrivables(true), (std::vector{TypeDocument::Texte, TypeDocument::RTF}));
    document->DonneDocumentTexte()->addResource(QTextDocument::ImageResource, QUrl("carre.png"),
                                                QByteArray::fromStdString(ImagePNG()));
    QTextImageFormat image;
    image.setName("carre.png");
    QTextCursor(document->DonneDocumentTexte()).insertImage(image);
    EXPECT_EQ(document->DonneTypesEcrivables(true), std::vector{TypeDocument::RTFD});
    ASSERT_TRUE(document->VerifieSureteAutoEnregistrement());
    EXPECT_EQ(document->VerifieSureteAutoEnregistrement()->titre,
              UniChaine("Convertir ce document au format RTFD?"));

    mesQuestions.reponseConversion = true;
    QCoreApplication::processEvents();
    EXPECT_EQ(mesQuestions.nbDemandesConversion, 1);
    ASSERT_EQ(monControleur->DonneDocuments().size(), 2u);
    QuilDocument* copie = monControleur->DonneDocuments()[1];
    EXPECT_TRUE(copie->EstSansTitre());
    EXPECT_EQ(copie->DonneType(), TypeDocument::RTFD);
    EXPECT_TRUE(copie->DonneContenu().texte.APiecesJointes());
    EXPECT_FALSE(document->EstModifie());
    EXPECT_EQ(document->DonneDocumentTexte()->toPlainText(), "texte");
}

TEST_F(Documents, ZoomSousUnCentiemeIgnore) {
    QuilDocument* document = monControleur->NouveauDocument(false);
    QuilZoomWindowController* zoom = document->DonneControleurFenetre();
    zoom->PrendsFacteurEchelle(0.009);
    document->changerTaille();
    EXPECT_EQ(document->DonneEchelle(), 1.0);
    EXPECT_TRUE(mesDefauts.valeurs.empty());
    zoom->PrendsFacteurEchelle(std::log(1.5));
    document->changerTaille();
    EXPECT_FLOAT_EQ(document->DonneTextView()->DonneEchelle(), 1.5f);
    ASSERT_EQ(mesDefauts.valeurs.count(u"facteurEchelleDocument"), 1u);
    EXPECT_NEAR(mesDefauts.valeurs[u"facteurEchelleDocument"].DonneReel(), std::log(1.5), 1e-6);
    // The next window opens at that size.
    EXPECT_NEAR(monControleur->NouveauDocument(false)->DonneEchelle(), 1.5, 1e-6);
}

TEST_F(Documents, LaFenetreMontreLaBarrePartageeEtZoomeParPasDeUnDixieme) {
    QuilDocument* document = monControleur->NouveauDocument(false);
    QuilZoomWindowController* zoom = document->DonneControleurFenetre();
    QToolBar* barre = document->DonneFenetre()->findChild<QToolBar*>("toolbar.document9");
    ASSERT_NE(barre, nullptr);
    QStringList identifiants;
    for (QAction* element : barre->actions())
        identifiants << element->objectName();
    EXPECT_EQ(identifiants, (QStringList{"Corr", "EspaceFlexible", "TailleTexte", "DicoGuid"}));
    EXPECT_TRUE(zoom->EstModeIconesSeules());
    EXPECT_EQ(document->DonneActionCorrecteur(), zoom->DonneElement("Corr"));

    // Each step of the size switch moves the factor by 0.1: the text grows by e^0.1, and the factor
    // is what the next windows open at.
    auto* plusGrand = barre->findChild<QToolButton*>("TailleTexte.1");
    auto* plusPetit = barre->findChild<QToolButton*>("TailleTexte.-1");
    ASSERT_TRUE(plusGrand && plusPetit);
    plusGrand->click();
    plusGrand->click();
    EXPECT_NEAR(zoom->DonneFacteurEchelle(), 0.2, 1e-6);
    EXPECT_NEAR(document->DonneEchelle(), std::exp(0.2), 1e-6);
    EXPECT_NEAR(mesDefauts.valeurs[u"facteurEchelleDocument"].DonneReel(), 0.2, 1e-6);
    for (int i = 0; i < 6; ++i)
        plusPetit->click();
    EXPECT_NEAR(document->DonneEchelle(), std::exp(-0.4), 1e-6);
    EXPECT_FALSE(plusPetit->isEnabled());
    // The zoom keys that the text leaves reach the window's controller.
    QTest::keyClick(document->DonneTextView(), Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_NEAR(zoom->DonneFacteurEchelle(), -0.3, 1e-6);
    EXPECT_TRUE(plusPetit->isEnabled());

    // The works commands of the toolbar and the print command belong to the document.
    QSignalSpy dictionnaires(document, &QuilDocument::commandeDictionnaire);
    barre->findChild<QToolButton*>("DicoGuid.1")->click();
    EXPECT_EQ(dictionnaires.count(), 1);
    EXPECT_TRUE(zoom->validateMenuItem(zoom->DonneCommande(QuilZoomWindowController::Commande::Imprimer)));
}

TEST_F(Documents, LesSansTitreSontNumerotes) {
    QuilDocument* premier = monControleur->NouveauDocument(false);
    QuilDocument* deuxieme = monControleur->NouveauDocument(false);
    EXPECT_EQ(premier->DonneTitre(), "Sans titre");
    EXPECT_EQ(deuxieme->DonneTitre(), "Sans titre 2");
    EXPECT_EQ(deuxieme->DonneFenetre()->windowTitle(), "Sans titre 2[*]");
    // A number given back is the next one taken.
    premier->FermeSansDemander();
    EXPECT_EQ(monControleur->NouveauDocument(false)->DonneTitre(), "Sans titre");
    EXPECT_EQ(monControleur->NouveauDocument(false)->DonneTitre(), "Sans titre 3");
}

TEST_F(Documents, LesDocumentsOuvertsAuDepartReviennentAuLancementSuivant) {
    EcrisOctets(Chemin("a.txt"), "A");
    EcrisOctets(Chemin("b.rtf"), "{\\rtf1 B}");
    EcrisOctets(Chemin("efface.txt"), "C");
    for (const char* nom : {"a.txt", "b.rtf", "efface.txt"})
        ASSERT_NE(monControleur->OuvreDocument(Chemin(nom), false), nullptr) << nom;
    monControleur->NouveauDocument(false); // untitled: its recovery copy, if any, brings it back
    monControleur->EnregistreDocumentsOuverts();
    ASSERT_TRUE(mesDefauts.valeurs[u"documentsOuverts"].EstTableau());
    EXPECT_EQ(mesDefauts.valeurs[u"documentsOuverts"].DonneTableau().size(), 3u);

    Relance();
    ASSERT_TRUE(QFile::remove(Chemin("efface.txt")));
    EXPECT_EQ(monControleur->ReouvreDocumentsEnregistres(), 2);
    EXPECT_TRUE(monControleur->DonneDocuments().empty()); // queued until the windows are restored
    EXPECT_TRUE(monControleur->restaurerDocuments());
    ASSERT_EQ(monControleur->DonneDocuments().size(), 2u);
    EXPECT_EQ(monControleur->DonneDocuments()[0]->DonneChemin(),
              QFileInfo(Chemin("a.txt")).absoluteFilePath());
    EXPECT_EQ(monControleur->DonneDocuments()[0]->DonneDocumentTexte()->toPlainText(), "A");
    EXPECT_EQ(monControleur->DonneDocuments()[1]->DonneDocumentTexte()->toPlainText(), "B");
    EXPECT_FALSE(monControleur->DonneDocuments()[1]->EstModifie());
    EXPECT_TRUE(mesQuestions.erreurs.empty());

    // Nothing recorded, or something else than a list: nothing to reopen.
    mesDefauts.valeurs.erase(u"documentsOuverts");
    EXPECT_EQ(monControleur->ReouvreDocumentsEnregistres(), 0);
    mesDefauts.valeurs[u"documentsOuverts"] = sdd::Valeur("a.txt");
    EXPECT_EQ(monControleur->ReouvreDocumentsEnregistres(), 0);
}

TEST_F(Documents, PressePapiersRTFPuisTexte) {
    QuilDocument* document = monControleur->NouveauDocument(false);
    QMimeData riche;
    riche.setData("text/rtf", "{\\rtf1 {\\b gras} normal}");
    riche.setText("ignoré");
    ASSERT_TRUE(document->LisPressePapiers(riche));
    const TexteRiche t = document->DonneContenu().texte;
    ASSERT_EQ(t.paragraphes[0].segments.size(), 2u);
    EXPECT_TRUE(t.paragraphes[0].segments[0].format.gras);
    EXPECT_EQ(t.DonneTexte(), u"gras normal");

    QMimeData brut;
    brut.setText("ligne 1\nligne 2");
    ASSERT_TRUE(document->LisPressePapiers(brut));
    EXPECT_EQ(document->DonneDocumentTexte()->toPlainText(), "ligne 1\nligne 2");
    EXPECT_FALSE(document->LisPressePapiers(QMimeData()));
}

// A UTF-16 text keeps its mark when saved: a copy that loses the encoding attribute (cp, archives,
// mail, FAT) still opens as the same text, and not as "É\0l\0i\0s\0e\0".
TEST_F(Documents, UTF16EnregistreSurvitAUneCopieSansAttributs) {
    const auto copieSansAttributs = [](const QString& de, const QString& vers) {
        std::filesystem::copy(de.toStdString(), vers.toStdString());
    };
    const auto octetsDansUnNouveauFichier = [](const QString& de, const QString& vers) {
        EcrisOctets(vers, LisOctets(de));
    };
    const struct {
        const char* nom;
        std::function<void(const QString&, const QString&)> copie;
    } cas[] = {{"std::filesystem::copy", copieSansAttributs},
               {"octets relus dans un nouveau fichier", octetsDansUnNouveauFichier}};
    const QByteArray elise("\xFF\xFE\xC9\0l\0i\0s\0e\0", 12);
    for (const auto& c : cas) {
        EcrisOctets(Chemin("elise.txt"), elise);
        QuilDocument* document = monControleur->OuvreDocument(Chemin("elise.txt"), false);
        ASSERT_NE(document, nullptr) << c.nom;
        EXPECT_EQ(document->DonneEncodage(), EncodageTexte::UTF16LE) << c.nom;
        Tape(*document, QString::fromUtf8(" et Léa"));
        ASSERT_TRUE(document->Enregistre()) << c.nom;
        EXPECT_TRUE(LisOctets(Chemin("elise.txt")).startsWith("\xFF\xFE")) << c.nom;
        EXPECT_EQ(LisAttributEncodage(Chemin("elise.txt").toStdString()),
                  FormeEtiquetteEncodage(EncodageTexte::UTF16LE))
            << c.nom;
        document->FermeSansDemander();

        QFile::remove(Chemin("copie.txt"));
        c.copie(Chemin("elise.txt"), Chemin("copie.txt"));
        ASSERT_FALSE(LisAttributEncodage(Chemin("copie.txt").toStdString()).has_value())
            << c.nom << " : l'attribut a suivi";
        QuilDocument* copie = monControleur->OuvreDocument(Chemin("copie.txt"), false);
        ASSERT_NE(copie, nullptr) << c.nom;
        EXPECT_EQ(copie->DonneEncodage(), EncodageTexte::UTF16LE) << c.nom;
        EXPECT_EQ(copie->DonneDocumentTexte()->toPlainText(), QString::fromUtf8("Élise et Léa")) << c.nom;
        // Autosaved after a change, it stays UTF-16.
        Tape(*copie, "!");
        ASSERT_TRUE(copie->AutoEnregistre()) << c.nom;
        EXPECT_EQ(LisOctets(Chemin("copie.txt")), LisOctets(Chemin("elise.txt")) + QByteArray("!\0", 2))
            << c.nom;
        copie->FermeSansDemander();
    }
    EXPECT_TRUE(mesQuestions.erreurs.empty());
}

// The attachments of a received RTFD are read only when they are files of the folder itself: a link
// to a private key is not followed, neither into the document nor out of it by Save As.
TEST_F(Documents, PiecesJointesRTFDQuiNeSontPasDesFichiersDuDossierSontLaissees) {
    const std::string secret = "-----BEGIN OPENSSH PRIVATE KEY----- secret";
    EcrisOctets(Chemin("id_ed25519"), QByteArray::fromStdString(secret));
    QDir(monDossier.path()).mkpath("recu.rtfd");
    EcrisOctets(Chemin("recu.rtfd/carre.png"), QByteArray::fromStdString(ImagePNG()));
    const auto dans = [&](const char* nom) {
        return monDossier.filePath(QString("recu.rtfd/") + nom).toStdString();
    };
    const struct {
        const char* nom;
        std::function<void()> prepare;
        const char* raison; // what the user is told; empty: read
    } cas[] = {
        {"carre.png", [] {}, ""},
        {"image.png",
         [&] { std::filesystem::create_symlink(Chemin("id_ed25519").toStdString(), dans("image.png")); },
         "lien symbolique"},
        {"relatif.png", [&] { std::filesystem::create_symlink("../id_ed25519", dans("relatif.png")); },
         "lien symbolique"},
        {"tube.png", [&] { ASSERT_EQ(::mkfifo(dans("tube.png").c_str(), 0600), 0); },
         "pas un fichier ordinaire"},
        {"sous.png", [&] { std::filesystem::create_directory(dans("sous.png")); },
         "pas un fichier ordinaire"},
        {"TXT.rtf", [] {}, "ne peut pas être celui d'une pièce jointe"},
        {"absent.png", [] {}, ""}, // missing: its mark stays, as before, with nothing said
    };
    std::string rtf = "{\\rtf1\\ansi Voici ";
    for (const auto& c : cas) {
        c.prepare();
        rtf += std::string("{{\\NeXTGraphic ") + c.nom + " \\width40 \\height40}\xAC}";
    }
    rtf += "}";
    EcrisOctets(Chemin("recu.rtfd/TXT.rtf"), QByteArray::fromStdString(rtf));

    QuilDocument* document = monControleur->OuvreDocument(Chemin("recu.rtfd"), false);
    ASSERT_NE(document, nullptr);
    const TexteRiche texte = document->DonneContenu().texte;
    EXPECT_EQ(texte.piecesJointes.size(), 1u);
    EXPECT_EQ(texte.piecesJointes.count("carre.png"), 1u);
    ASSERT_EQ(mesQuestions.erreurs.size(), 1u);
    const QString avertissement = mesQuestions.erreurs[0];
    EXPECT_TRUE(avertissement.contains("recu.rtfd")) << avertissement.toStdString();
    EXPECT_FALSE(avertissement.contains("secret"));
    for (const auto& c : cas) {
        const QString ligne = QString::fromUtf8("« %1 » : ").arg(c.nom);
        EXPECT_EQ(avertissement.contains(ligne), *c.raison != '\0') << c.nom << "\n"
                                                                    << avertissement.toStdString();
        if (*c.raison) {
            EXPECT_TRUE(avertissement.contains(QString::fromUtf8(c.raison))) << c.nom;
        }
    }

    ASSERT_TRUE(document->EnregistreVers(Chemin("copie.rtfd"), TypeDocument::RTFD));
    EXPECT_EQ(
        QDir(Chemin("copie.rtfd"))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
        (QStringList{"TXT.rtf", "carre.png"}));
    EXPECT_EQ(LisOctets(Chemin("id_ed25519")).toStdString(), secret);
}

// The text of an RTFD is its own file too: a link in its place makes the document fail clearly.
TEST_F(Documents, TexteRTFDQuiEstUnLienRefuse) {
    EcrisOctets(Chemin("ailleurs.rtf"), "{\\rtf1 d'ailleurs}");
    QDir(monDossier.path()).mkpath("recu.rtfd");
    std::filesystem::create_symlink(Chemin("ailleurs.rtf").toStdString(),
                                    Chemin("recu.rtfd/TXT.rtf").toStdString());
    QString erreur;
    EXPECT_EQ(monControleur->OuvreDocument(Chemin("recu.rtfd"), false, &erreur), nullptr);
    EXPECT_TRUE(erreur.contains("recu.rtfd")) << erreur.toStdString();
    EXPECT_TRUE(erreur.contains("lien symbolique")) << erreur.toStdString();
}

// A document reached through a symbolic link is saved into the file or folder the link leads to; the
// link stays a link, whatever the format.
TEST_F(Documents, EnregistrerParUnLienGardeLeLien) {
    const struct {
        const char* cible;
        const char* lien;
        TypeDocument type;
    } cas[] = {{"vrai.txt", "lien.txt", TypeDocument::Texte},
               {"vrai.rtf", "lien.rtf", TypeDocument::RTF},
               {"vrai.rtfd", "lien.rtfd", TypeDocument::RTFD}};
    for (const auto& c : cas) {
        QuilDocument* premier = monControleur->NouveauDocument(false);
        Tape(*premier, "premier");
        ASSERT_TRUE(premier->EnregistreVers(Chemin(c.cible), c.type)) << c.cible;
        premier->FermeSansDemander();
        std::filesystem::create_symlink(c.cible, Chemin(c.lien).toStdString());

        QuilDocument* document = monControleur->OuvreDocument(Chemin(c.lien), false);
        ASSERT_NE(document, nullptr) << c.lien;
        Tape(*document, " second");
        ASSERT_TRUE(document->EnregistreVers(Chemin(c.lien), c.type)) << c.lien;
        document->FermeSansDemander();
        EXPECT_TRUE(std::filesystem::is_symlink(Chemin(c.lien).toStdString())) << c.lien;
        EXPECT_EQ(FichierDocument::Lis(DepuisQStringChemin(Chemin(c.cible))).texte.DonneTexte(),
                  u"premier second")
            << c.cible;
    }
    EXPECT_TRUE(mesQuestions.erreurs.empty());
}

// What an interrupted save left beside a document goes when the document is next opened or saved;
// the user's own files of a similar name stay.
TEST_F(Documents, TemporairesAbandonnesRetiresALOuvertureEtALEnregistrement) {
    const auto vieux = [&](const QString& nom, const QByteArray& octets) {
        EcrisOctets(monDossier.filePath(nom), octets);
        QFile f(monDossier.filePath(nom));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(QDateTime::currentDateTime().addSecs(-300), QFileDevice::FileModificationTime);
    };
    const struct {
        const char* nom;
        bool parEnregistrement;
    } cas[] = {{"ouvert.txt", false}, {"enregistre.txt", true}};
    for (const auto& c : cas) {
        const QString nom = QString::fromUtf8(c.nom);
        EcrisOctets(Chemin(c.nom), "texte");
        vieux("." + nom + ".quillane-Ab12Cd", "à moitié");
        vieux("." + nom + ".backup", "à moi");
        QuilDocument* document = nullptr;
        if (c.parEnregistrement) {
            document = monControleur->NouveauDocument(false);
            Tape(*document, "texte");
            ASSERT_TRUE(document->EnregistreVers(Chemin(c.nom), TypeDocument::Texte));
        } else {
            document = monControleur->OuvreDocument(Chemin(c.nom), false);
            ASSERT_NE(document, nullptr);
        }
        EXPECT_FALSE(QFile::exists(monDossier.filePath("." + nom + ".quillane-Ab12Cd"))) << c.nom;
        EXPECT_TRUE(QFile::exists(monDossier.filePath("." + nom + ".backup"))) << c.nom;
        document->FermeSansDemander();
    }
}
