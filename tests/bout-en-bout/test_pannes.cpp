// The real program when things fail around it: a text host of another program killed in the middle of
// an exchange with it, and the program itself killed (kill -9) while it writes the user’s settings, a
// document, a recovery copy or the statistics of a performance run.
// Each time the program (or the next run of it) still answers, and nothing of the user's is lost.

#include "BusEssai.h"
#include "EcranEssai.h"
#include "NomsCasEssai.h"
#include "ProgrammeEssai.h"

#include <QDBusMessage>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

namespace {

using namespace bout_en_bout;

// The user's histories, which no fault may take away.
constexpr const char* kReglagesAvecHistoriquesGuides =
    R"({"guides": {"histEtats": ["etat-g1", "etat-g2"]}, )";

void VerifieHistoriquesGuides(const UtilisateurEssai& utilisateur) {
    EXPECT_EQ(LisJson(utilisateur).value(QStringLiteral("guides")).toObject().value(QStringLiteral("histEtats")),
              QJsonArray({QStringLiteral("etat-g1"), QStringLiteral("etat-g2")}))
        << utilisateur.LisReglages();
}

// A call that the program's main loop answers at once, whatever it is doing: a request it does not
// know.
QDBusMessage AppelTemoin(const UtilisateurEssai& utilisateur) {
    return utilisateur.Bus().call(MessageRequete("Xyzw", {}), QDBus::Block, kDelaiMs);
}

void VerifieReponseTemoin(const QDBusMessage& reponse) {
    EXPECT_EQ(reponse.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(reponse.errorMessage(), QStringLiteral("requête inconnue : Xyzw")) << reponse.errorName().toStdString();
}

// ---- A host that vanishes

struct CasHoteDisparu {
    const char* nom;
    // The host's script: slow on the message during which it dies.
    QStringList script;
    // The line of its journal after which it is killed.
    const char* tueApres;
};

void PrintTo(const CasHoteDisparu& cas, std::ostream* flux) {
    *flux << cas.nom;
}

class HoteDisparu : public ::testing::TestWithParam<CasHoteDisparu> {};

TEST_P(HoteDisparu, LeProgrammeRepondEtSertLesAutresHotes) {
    const CasHoteDisparu& cas = GetParam();
    UtilisateurEssai utilisateur(NomTest());
    utilisateur.EcrisReglages(std::string(kReglagesAvecHistoriquesGuides) + kSansFenetreAuDemarrage + "}");
    ProgrammeEssai programme(utilisateur, {});
    ASSERT_TRUE(utilisateur.AttendsNomQuillane(true)) << programme.Journal();

    // The host asks for a correction of its text, then dies while the program and it talk.
    ProcessusHoteEssai disparu;
    ASSERT_TRUE(disparu.Demarre(NomHoteCourriel(1),
                                QStringList{QStringLiteral("--zone"), QString::fromUtf8(kTexteHote),
                                            QStringLiteral("--demande"), QStringLiteral("Corr")} +
                                    cas.script,
                                utilisateur.DonneEnvironnement()));
    ASSERT_TRUE(AttendsQue([&] { return disparu.ARecu(QLatin1String(cas.tueApres)); }))
        << disparu.Recus().join(QLatin1Char('\n')).toStdString();
    disparu.Tue();

    // The program does not wait for the dead host: it answers before an exchange's time-out (10 s),
    // which a wait for the host would add to the answer (a sanitizer build on a loaded machine takes
    // some seconds to answer at all).
    QElapsedTimer chrono;
    chrono.start();
    VerifieReponseTemoin(AppelTemoin(utilisateur));
    EXPECT_LT(chrono.elapsed(), 8000);

    // Another host is served in full: its text read, its error selected.
    ProcessusHoteEssai autre;
    ASSERT_TRUE(autre.Demarre(NomHoteCourriel(2),
                              {QStringLiteral("--zone"), QString::fromUtf8(kTexteHote), QStringLiteral("--demande"),
                               QStringLiteral("Corr")},
                              utilisateur.DonneEnvironnement()));
    EXPECT_TRUE(AttendsQue([&] { return autre.ARecu(QStringLiteral("selectTextRangeFrom_to_leID 5 11 1")); }))
        << autre.Recus().join(QLatin1Char('\n')).toStdString() << programme.Journal();

    // A request that names the dead host again is answered; the corrector finds no text there and says
    // so, once.
    const QString sansTexte = QStringLiteral("Quillane (alerte) : Le correcteur n’a pas reçu de texte.");
    const auto alertesSansTexte = [&] { return programme.Erreurs().count(sansTexte); };
    AttendsQue([] { return false; }, 300); // what the program wrote so far comes in
    const qsizetype avant = alertesSansTexte();
    const QDBusMessage encore = utilisateur.Bus().call(DemandeCorrection(disparu), QDBus::Block, kDelaiMs);
    EXPECT_EQ(encore.type(), QDBusMessage::ReplyMessage) << encore.errorMessage().toStdString();
    EXPECT_TRUE(AttendsQue([&] { return alertesSansTexte() == avant + 1; })) << programme.Journal();
    chrono.restart();
    VerifieReponseTemoin(AppelTemoin(utilisateur));
    EXPECT_LT(chrono.elapsed(), 5000);
    EXPECT_TRUE(programme.EstEnCours()) << programme.Journal();
    EXPECT_EQ(alertesSansTexte(), avant + 1) << programme.Journal();

    // The quit writes the user's settings whole.
    DemandeQuitter(utilisateur);
    ASSERT_TRUE(programme.AttendsFin()) << programme.Journal();
    EXPECT_EQ(programme.CodeSortie(), 0) << programme.Journal();
    VerifieHistoriquesGuides(utilisateur);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, HoteDisparu,
    ::testing::Values(
        // The host's call has left; it is gone before the program calls it back.
        CasHoteDisparu{"justeApresSaDemande", {}, "demande Corr"},
        // The program waits for the host's text.
        CasHoteDisparu{"pendantLaLectureDeSonTexte",
                       {QStringLiteral("--lent"), QStringLiteral("20000"), QStringLiteral("--lent-sur"),
                        QStringLiteral("chercheLesZonesACorriger")},
                       "chercheLesZonesACorriger"},
        // The corrector is open on the host's text and selects its error there.
        CasHoteDisparu{"pendantLaSelectionDeLErreur",
                       {QStringLiteral("--lent"), QStringLiteral("20000"), QStringLiteral("--lent-sur"),
                        QStringLiteral("selectTextRangeFrom_to_leID")},
                       "selectTextRangeFrom_to_leID 5 11 1"}),
    NomsDesCas());

// ---- kill -9 while the settings are written

// Settings large enough for their writing to take a while: long histories (the languages found at
// start differ from the remembered ones, so the quit writes the file anew).
constexpr int kEtatsHistorique = 40000;

std::string GrandsReglages() {
    std::string etats;
    for (int i = 0; i < kEtatsHistorique; ++i)
        etats += (i ? ",\"" : "\"") + std::string("etat-") + std::to_string(i) + std::string(60, 'x') + "\"";
    return std::string(R"({"bibliotheque": {"langueActives": 0, "histEtats": [)") + etats + "]}, " +
           kSansFenetreAuDemarrage + "}";
}

// The settings on disk are the whole of what was there, or the whole of what one of the program's writes
// wrote (the languages it found are written by the end of a quit that goes to its end).
void VerifieReglagesEntiers(const UtilisateurEssai& utilisateur, const std::string& avant, bool quitteAuBout) {
    const std::string lu = utilisateur.LisReglages();
    if (!quitteAuBout && lu == avant)
        return;
    QJsonParseError erreur;
    const QJsonObject reglages = QJsonDocument::fromJson(QByteArray::fromStdString(lu), &erreur).object();
    ASSERT_EQ(erreur.error, QJsonParseError::NoError)
        << erreur.errorString().toStdString() << " : " << lu.size() << " octets sur " << avant.size();
    const QJsonObject bibliotheque = reglages.value(QStringLiteral("bibliotheque")).toObject();
    if (quitteAuBout) {
        EXPECT_EQ(bibliotheque.value(QStringLiteral("langueActives")).toInt(), 6);
    }
    const QJsonArray etats = bibliotheque.value(QStringLiteral("histEtats")).toArray();
    ASSERT_EQ(etats.size(), kEtatsHistorique);
    EXPECT_EQ(etats.last().toString(),
              QStringLiteral("etat-%1").arg(kEtatsHistorique - 1) + QString(60, QLatin1Char('x')));
}

// Beside the settings, only the writer's temporaries may be left, never taken for the settings.
void VerifieDossierReglages(const UtilisateurEssai& utilisateur) {
    const std::filesystem::path fichier = utilisateur.FichierReglages();
    for (const auto& entree : std::filesystem::directory_iterator(fichier.parent_path())) {
        const std::string nom = entree.path().filename().string();
        if (nom == fichier.filename().string())
            continue;
        EXPECT_EQ(nom.rfind("." + fichier.filename().string() + ".quillane-", 0), 0u) << nom;
    }
}

class ReglagesTues : public ::testing::TestWithParam<int> {};

TEST_P(ReglagesTues, LeFichierEstLAncienOuLeNouveauEtLeProgrammeRedemarre) {
    const int delaiMs = GetParam();
    UtilisateurEssai utilisateur(NomTest());
    const std::string avant = GrandsReglages();
    utilisateur.EcrisReglages(avant);
    {
        ProgrammeEssai programme(utilisateur, {});
        ASSERT_TRUE(utilisateur.AttendsNomQuillane(true)) << programme.Journal();
        // The quit writes the settings; the kill comes at a moment of the schedule.
        programme.Signale(SIGTERM);
        if (delaiMs > 0)
            QThread::msleep(static_cast<unsigned long>(delaiMs));
        programme.Signale(SIGKILL);
        ASSERT_TRUE(programme.AttendsFin()) << programme.Journal();
    }
    VerifieReglagesEntiers(utilisateur, avant, false);
    VerifieDossierReglages(utilisateur);

    // Started again, the program reads them, answers, and writes them whole at its quit.
    ProgrammeEssai relance(utilisateur, {});
    ASSERT_TRUE(utilisateur.AttendsNomQuillane(true)) << relance.Journal();
    VerifieReponseTemoin(AppelTemoin(utilisateur));
    TermineNormalement(relance);
    VerifieReglagesEntiers(utilisateur, avant, true);
}

// From the signal on: before the write, while it goes, after it.
INSTANTIATE_TEST_SUITE_P(Moments, ReglagesTues, ::testing::Values(0, 100, 400),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "apres" + std::to_string(info.param) + "ms";
                         });

// ---- kill -9 while the performance run writes its statistics

// The statistics of a run over the text: complete, with the number of sentences of a whole run.
bool SontDesStatistiquesEntieres(const std::string& contenu, const std::string& phrases) {
    const QRegularExpression forme(QStringLiteral(
        "^<stats>\n\t<phrases>(\\d+)</phrases>\n\t<temps>[^<]+</temps>\n\t<memoire>[^<]+</memoire>\n</stats>\n$"));
    const QRegularExpressionMatch lu = forme.match(QString::fromStdString(contenu));
    return lu.hasMatch() && lu.captured(1).toStdString() == phrases;
}

TEST(SortiePerformanceTuee, LaSortieEstLAncienneOuLaNouvelleEntiereAToutMoment) {
    UtilisateurEssai utilisateur(NomTest());
    std::string texte;
    const std::string exemple = LisFichierTexte(QUILLANE_DOSSIER_DONNEES "/exemples/exemple-fr.txt");
    for (int i = 0; i < 2; ++i)
        texte += exemple + "\n";
    const auto entree = utilisateur.EcrisFichier("long.txt", texte);
    const std::filesystem::path sortie = utilisateur.Dossier() / "maison" / "stats.xml";
    const QStringList arguments = {QStringLiteral("-TestDePerformance"), QString::fromStdString(entree.string()),
                                   QStringLiteral("-FichierSortie"), QString::fromStdString(sortie.string())};

    // A whole run: how long it takes, and how many sentences it counts.
    QElapsedTimer chrono;
    chrono.start();
    {
        ProgrammeEssai entier(utilisateur, arguments);
        ASSERT_TRUE(entier.AttendsFin()) << entier.Journal();
        ASSERT_EQ(entier.CodeSortie(), 0) << entier.Journal();
    }
    const qint64 dureeMs = chrono.elapsed();
    const QRegularExpressionMatch phrases =
        QRegularExpression(QStringLiteral("<phrases>(\\d+)</phrases>")).match(QString::fromStdString(LisFichierTexte(sortie)));
    ASSERT_TRUE(phrases.hasMatch()) << LisFichierTexte(sortie);
    const std::string nombre = phrases.captured(1).toStdString();
    ASSERT_TRUE(SontDesStatistiquesEntieres(LisFichierTexte(sortie), nombre)) << LisFichierTexte(sortie);

    // Killed halfway through a run, and at its end, when it writes.
    const std::string ancienne = "<stats>ancienne</stats>\n";
    for (const int pourcent : {50, 100}) {
        SCOPED_TRACE(testing::Message() << "tué à " << pourcent << " %");
        std::ofstream(sortie, std::ios::binary | std::ios::trunc) << ancienne;
        ProgrammeEssai tue(utilisateur, arguments);
        QThread::msleep(static_cast<unsigned long>(dureeMs * pourcent / 100));
        tue.Signale(SIGKILL);
        ASSERT_TRUE(tue.AttendsFin()) << tue.Journal();
        const std::string lue = LisFichierTexte(sortie);
        EXPECT_TRUE(lue == ancienne || SontDesStatistiquesEntieres(lue, nombre)) << lue;
        for (const auto& entreeDossier : std::filesystem::directory_iterator(sortie.parent_path())) {
            const std::string nom = entreeDossier.path().filename().string();
            EXPECT_TRUE(nom == "long.txt" || nom == "stats.xml" || nom.rfind(".stats.xml.quillane-", 0) == 0) << nom;
        }
    }

    // The next run goes to its end and writes them whole.
    ProgrammeEssai suivant(utilisateur, arguments);
    ASSERT_TRUE(suivant.AttendsFin()) << suivant.Journal();
    EXPECT_EQ(suivant.CodeSortie(), 0) << suivant.Journal();
    EXPECT_TRUE(SontDesStatistiquesEntieres(LisFichierTexte(sortie), nombre)) << LisFichierTexte(sortie);
}

// ---- kill -9 while a document is saved

// A document of each kind, as the user saves it (keys in its window), the program killed at moments
// after the save was asked for.
struct CasDocumentTue {
    const char* nom;
    const char* fichier; // in the user's folder
    int delaiMs;         // after the save's keys
};

void PrintTo(const CasDocumentTue& cas, std::ostream* flux) {
    *flux << cas.nom;
}

// The document's text: long enough for its writing to take a while, its end marked.
std::string TexteDocumentLong() {
    std::string texte;
    for (int i = 0; i < 4000; ++i)
        texte += "Ligne " + std::to_string(i) + " du document que la panne ne doit pas abimer.\n";
    return texte + "FIN-DU-DOCUMENT\n";
}

// The text in RTF; with an image at its start for a folder document (one without attachments is a
// plain RTF document to the program, which asks for its conversion before any change).
std::string RtfDe(const std::string& texte, bool avecImage = false) {
    std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Helvetica;}}\\f0 ";
    if (avecImage)
        rtf += "{{\\NeXTGraphic image.png \\width0 \\height0}\\'ac}";
    for (char c : texte)
        rtf += c == '\n' ? std::string("\\par\n") : std::string(1, c);
    return rtf + "}";
}

// What the file (or the RTF text of a folder document) holds on disk.
std::string ContenuDocument(const std::filesystem::path& chemin) {
    return std::filesystem::is_directory(chemin) ? LisFichierTexte(chemin / "TXT.rtf") : LisFichierTexte(chemin);
}

class DocumentTue : public UtilisateurAEcran, public ::testing::WithParamInterface<CasDocumentTue> {};

TEST_P(DocumentTue, LeDocumentEstLAncienOuLeNouveauEntierEtSeRouvre) {
    const CasDocumentTue& cas = GetParam();
    const std::string texte = TexteDocumentLong();
    const std::filesystem::path chemin = utilisateur->Dossier() / "maison" / cas.fichier;
    const bool estRtf = chemin.extension() != ".txt";
    if (chemin.extension() == ".rtfd") {
        utilisateur->EcrisFichier(std::string(cas.fichier) + "/TXT.rtf", RtfDe(texte, true));
        // A PNG image of one pixel.
        utilisateur->EcrisFichier(std::string(cas.fichier) + "/image.png",
                                  QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR4"
                                                         "2mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==")
                                      .toStdString());
    } else {
        utilisateur->EcrisFichier(cas.fichier, estRtf ? RtfDe(texte) : texte);
    }
    const std::string avant = ContenuDocument(chemin);

    programme.emplace(*utilisateur, QStringList{QString::fromStdString(chemin.string())}, QByteArray(), &*ecran);
    ASSERT_TRUE(ecran->AttendsUneFenetre()) << programme->Journal();
    const QString titre = QStringLiteral("^") + QString::fromStdString(chemin.stem().string());
    ASSERT_TRUE(ecran->DonneLeClavierA(titre)) << programme->Journal();
    // Saved once whole, so that "new" is known, then changed and saved again under the kill.
    ASSERT_TRUE(ecran->Tape(QStringLiteral("z")));
    ASSERT_TRUE(ecran->Touches(QStringLiteral("ctrl+s")));
    ASSERT_TRUE(AttendsQue([&] { return ContenuDocument(chemin) != avant; })) << programme->Journal();
    QThread::msleep(500);
    const std::string premier = ContenuDocument(chemin);
    ASSERT_TRUE(ecran->Tape(QStringLiteral("y")));
    ASSERT_TRUE(ecran->Touches(QStringLiteral("ctrl+s")));
    if (cas.delaiMs > 0)
        QThread::msleep(static_cast<unsigned long>(cas.delaiMs));
    programme->Signale(SIGKILL);
    ASSERT_TRUE(programme->AttendsFin()) << programme->Journal();
    programme.reset();

    // The first save whole, or the second whole: its one more letter, and the text's end.
    const std::string lu = ContenuDocument(chemin);
    if (lu != premier) {
        EXPECT_EQ(lu.size(), premier.size() + 1) << lu.substr(0, 200);
        EXPECT_NE(lu.find("FIN-DU-DOCUMENT"), std::string::npos);
        EXPECT_NE(lu.find('y'), std::string::npos);
    }
    for (const auto& entree : std::filesystem::directory_iterator(chemin.parent_path())) {
        const std::string nom = entree.path().filename().string();
        EXPECT_TRUE(nom == cas.fichier || nom.rfind(std::string(".") + cas.fichier + ".quillane-", 0) == 0) << nom;
    }

    // Opened again, it shows without a word of complaint, and the program answers.
    programme.emplace(*utilisateur, QStringList{QString::fromStdString(chemin.string())}, QByteArray(), &*ecran);
    ASSERT_TRUE(utilisateur->AttendsNomQuillane(true)) << programme->Journal();
    EXPECT_TRUE(ecran->DonneLeClavierA(titre)) << programme->Journal();
    VerifieReponseTemoin(AppelTemoin(*utilisateur));
    EXPECT_FALSE(programme->Erreurs().contains(QStringLiteral("(alerte)"))) << programme->Journal();
    TermineNormalement(*programme);
}

INSTANTIATE_TEST_SUITE_P(Genres, DocumentTue,
                         ::testing::Values(CasDocumentTue{"texteApres100ms", "lettre.txt", 100},
                                           CasDocumentTue{"rtfdApres200ms", "lettre.rtfd", 200}),
                         NomsDesCas());

// ---- kill -9 while the end writes a recovery copy

// A document that cannot be saved in place without asking (a folder document without attachments,
// which the program converts to RTF only when the user agrees), changed, then the session ends: the
// end keeps the change as a recovery copy; the program is killed at moments of that write.
std::string TexteFinAcheve(const std::string& rtf) {
    std::string fin = rtf;
    while (!fin.empty() && (fin.back() == '\n' || fin.back() == '\r'))
        fin.pop_back();
    return fin;
}

class RecuperationTuee : public UtilisateurAEcran, public ::testing::WithParamInterface<int> {};

TEST_P(RecuperationTuee, LaCopieEstEntiereOuAbsenteEtLeDocumentIntact) {
    const std::filesystem::path chemin = utilisateur->Dossier() / "maison" / "lettre.rtfd";
    utilisateur->EcrisFichier("lettre.rtfd/TXT.rtf", RtfDe(TexteDocumentLong()));
    const std::string avant = ContenuDocument(chemin);
    programme.emplace(*utilisateur, QStringList{QString::fromStdString(chemin.string())}, QByteArray(), &*ecran);
    ASSERT_TRUE(ecran->AttendsUneFenetre()) << programme->Journal();
    ASSERT_TRUE(ecran->DonneLeClavierA(QStringLiteral("^lettre"))) << programme->Journal();
    ASSERT_TRUE(ecran->Tape(QStringLiteral("y")));
    ASSERT_TRUE(ecran->DonneLeClavierA(QStringLiteral("^lettre.*\\*"))) << "le document est modifié";
    programme->Signale(SIGTERM);
    if (GetParam() > 0)
        QThread::msleep(static_cast<unsigned long>(GetParam()));
    programme->Signale(SIGKILL);
    ASSERT_TRUE(programme->AttendsFin()) << programme->Journal();
    programme.reset();

    // Nothing written into the document behind the user's back.
    EXPECT_EQ(ContenuDocument(chemin), avant);
    // Each copy whole, with the change; each record readable, naming a copy that is there.
    int copies = 0;
    for (const auto& entree : std::filesystem::recursive_directory_iterator(utilisateur->Dossier() / "etat")) {
        const std::string nom = entree.path().filename().string();
        if (entree.path().parent_path().filename() != "Recuperation")
            continue;
        SCOPED_TRACE(nom);
        if (nom.starts_with(".")) {
            EXPECT_NE(nom.find(".quillane-"), std::string::npos);
        } else if (entree.path().extension() == ".rtfd") {
            ++copies;
            const std::string copie = TexteFinAcheve(ContenuDocument(entree.path()));
            EXPECT_TRUE(copie.starts_with("{\\rtf")) << copie.substr(0, 100);
            EXPECT_TRUE(copie.ends_with("}")) << copie.substr(copie.size() > 100 ? copie.size() - 100 : 0);
            EXPECT_NE(copie.find("FIN-DU-DOCUMENT"), std::string::npos);
            EXPECT_NE(copie.find('y'), std::string::npos);
        } else {
            ASSERT_EQ(entree.path().extension(), ".json");
            QJsonParseError erreur;
            QJsonDocument::fromJson(QByteArray::fromStdString(LisFichierTexte(entree.path())), &erreur);
            EXPECT_EQ(erreur.error, QJsonParseError::NoError) << erreur.errorString().toStdString();
            std::filesystem::path copie = entree.path();
            EXPECT_TRUE(std::filesystem::is_directory(copie.replace_extension(".rtfd")));
        }
    }
    if (GetParam() >= 2000) {
        EXPECT_EQ(copies, 1) << "la fin a gardé la modification";
    }

    // Started again, the program answers.
    programme.emplace(*utilisateur, QStringList{}, QByteArray(), &*ecran);
    ASSERT_TRUE(utilisateur->AttendsNomQuillane(true)) << programme->Journal();
    VerifieReponseTemoin(AppelTemoin(*utilisateur));
    TermineNormalement(*programme);
}

// From the signal on: while the end writes, and once it has had all the time it needs.
INSTANTIATE_TEST_SUITE_P(Moments, RecuperationTuee, ::testing::Values(150, 3000),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "apres" + std::to_string(info.param) + "ms";
                         });

} // namespace
