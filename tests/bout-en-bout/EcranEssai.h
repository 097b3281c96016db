#pragma once

// What the end-to-end tests share: the test's own folder name, settings that open no window at start,
// calls on the program's bus, an ordinary end, and looks at a virtual screen (colours, changes, the
// corrector window opened on a text with its findings shown).

#include "ProgrammeEssai.h"

#include <QColor>
#include <QDBusMessage>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRect>
#include <QRegularExpression>
#include <QThread>
#include <QVariantList>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <filesystem>
#include <optional>
#include <string>

namespace bout_en_bout {

// A file's whole content (empty when it cannot be read).
inline std::string LisFichierTexte(const std::filesystem::path& chemin) {
    std::ifstream flux(chemin, std::ios::binary);
    std::ostringstream contenu;
    contenu << flux.rdbuf();
    return contenu.str();
}

inline std::string NomTest() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string nom = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : nom)
        if (c == '/')
            c = '_';
    return nom;
}

// Settings that open no window at start: the tests decide what the program shows.
// The dictionaries window's title.
inline const QRegularExpression kTitreDictionnaires(QStringLiteral("^Quillane - Dictionnaires$"));

inline constexpr const char* kSansFenetreAuDemarrage = R"("preferences": {"fenetres": {"demarrage": 6}})";

inline QJsonObject LisJson(const UtilisateurEssai& utilisateur) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(utilisateur.LisReglages())).object();
}

inline QDBusMessage Appelle(const UtilisateurEssai& utilisateur, const char* interface, const char* methode,
                     const QVariantList& arguments, const char* chemin = "/com/tolvane/Quillane") {
    QDBusMessage appel = QDBusMessage::createMethodCall(QStringLiteral("com.tolvane.Quillane"),
                                                        QLatin1String(chemin), QLatin1String(interface),
                                                        QLatin1String(methode));
    appel.setArguments(arguments);
    return utilisateur.Bus().call(appel, QDBus::Block, kDelaiMs);
}

inline void DemandeQuitter(const UtilisateurEssai& utilisateur) {
    const QDBusMessage reponse = Appelle(utilisateur, "org.freedesktop.Application", "ActivateAction",
                                         {QStringLiteral("quit"), QVariantList(), QVariantMap()});
    ASSERT_EQ(reponse.type(), QDBusMessage::ReplyMessage) << reponse.errorMessage().toStdString();
}

// SIGTERM ends the program as a quit does.
inline void TermineNormalement(ProgrammeEssai& programme) {
    programme.Signale(SIGTERM);
    ASSERT_TRUE(programme.AttendsFin()) << programme.Journal();
    EXPECT_TRUE(programme.AFiniNormalement()) << programme.Journal();
}

// Whether the picture holds pixels near a colour.
inline int CompteCouleur(const QImage& image, QColor couleur, int tolerance) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - couleur.red()) <= tolerance && std::abs(c.green() - couleur.green()) <= tolerance &&
                std::abs(c.blue() - couleur.blue()) <= tolerance)
                ++n;
        }
    return n;
}

// The engine's findings are drawn in red (the margin's marker, the underlines).
inline bool ADesMarquesRouges(const QImage& image) {
    return !image.isNull() && CompteCouleur(image, QColor(0xDE, 0, 0), 40) > 0;
}

// How many pixels differ between two pictures of the screen (all of them when the sizes differ): a
// blinking caret changes a few, a new window many.
inline int PixelsDifferents(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return a.width() * a.height();
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                ++n;
    return n;
}

// The dark pixels of a zone of the screen (text, lines): how much a view shows.
inline int Encre(const QImage& image, const QRect& zone) {
    const QImage partie = image.copy(zone);
    int n = 0;
    for (int y = 0; y < partie.height(); ++y)
        for (int x = 0; x < partie.width(); ++x)
            n += qGray(partie.pixel(x, y)) < 160;
    return n;
}

// Looks at the screen every half second until it shows what `voulu` asks, `essais` times at most;
// the last picture either way.
template <typename F> QImage AttendsEcran(const EcranVirtuel& ecran, F voulu, int essais = 20) {
    QImage image;
    for (int essai = 0; essai < essais; ++essai) {
        QThread::msleep(500);
        image = ecran.Capture();
        if (voulu(image))
            break;
    }
    return image;
}

// The screen once `voulu` holds and the screen has stopped changing (two looks half a second apart
// alike but for a blinking caret): a slow start lays a window out in steps, and a look in between sees
// its parts where they do not stay (at most `essais` looks; the last picture otherwise).
template <typename F> QImage AttendsEcranStable(const EcranVirtuel& ecran, F voulu, int essais = 20) {
    QImage precedente;
    QImage image;
    for (int essai = 0; essai < essais; ++essai) {
        QThread::msleep(500);
        image = ecran.Capture();
        if (voulu(image) && !precedente.isNull() && PixelsDifferents(image, precedente) < 100)
            break;
        precedente = image;
    }
    return image;
}

// The screen once the analysis shows (at most 30 s; the last picture otherwise).
inline QImage AttendsMarquesRouges(const EcranVirtuel& ecran) {
    return AttendsEcran(ecran, ADesMarquesRouges, 60);
}

// The document window sits at the screen's top left (no window manager): its toolbar's first button
// corrects the document. The button is enabled once the document's text is in: a click that came
// before changes nothing, and is made again, as a user would, once the screen has stayed still for
// five seconds without the corrector's marks (the text coming in after the first click changes the
// screen too, so the comparison is with the last look, not with the first click). The last picture:
// with the corrector's marks once it shows the document's findings (at most 30 s).
inline QImage CorrigeLeDocument(const EcranVirtuel& ecran) {
    QImage image;
    QImage derniereVue;
    for (int essai = 0; essai < 60; ++essai) {
        if (essai % 10 == 0) {
            if ((essai == 0 || PixelsDifferents(image, derniereVue) < 500) && !ecran.Clique(20, 38))
                return QImage();
            derniereVue = image;
        }
        QThread::msleep(500);
        image = ecran.Capture();
        if (ADesMarquesRouges(image))
            break;
    }
    return image;
}

// A user of their own with a virtual screen and settings that open no window at start (the test is
// skipped without Xvfb); the test starts the program on that screen.
class UtilisateurAEcran : public ::testing::Test {
protected:
    void SetUp() override {
        utilisateur.emplace(NomTest());
        ecran.emplace(*utilisateur, 1024, 768);
        if (!ecran->EstDisponible())
            GTEST_SKIP() << "Xvfb n’est pas installé";
        utilisateur->EcrisReglages(std::string("{") + kSansFenetreAuDemarrage + "}");
    }

    // Destroyed in reverse: the program, then its screen, then its user's folders.
    std::optional<UtilisateurEssai> utilisateur;
    std::optional<EcranVirtuel> ecran;
    std::optional<ProgrammeEssai> programme;
};

// The corrector window opened by the command line on a French and an English sentence, on a virtual
// screen, with the engine's findings shown; each test goes on from there as a user would.
class CorrecteurAEcran : public UtilisateurAEcran {
protected:
    void SetUp() override {
        UtilisateurAEcran::SetUp();
        if (IsSkipped())
            return;
        programme.emplace(*utilisateur,
                          QStringList{QStringLiteral("-correcteur"), QStringLiteral("Les enfant joue. I has a cat.")},
                          QByteArray(), &*ecran);
        ASSERT_TRUE(ecran->AttendsUneFenetre()) << programme->Journal();
        // The analysis is shown as it comes: wait for the underlines.
        premiereVue = AttendsMarquesRouges(*ecran);
    }

    // The program is still there after what the test did, and ends as a quit ends it.
    void Termine() {
        EXPECT_TRUE(programme->EstEnCours()) << programme->Journal();
        TermineNormalement(*programme);
    }

    QImage premiereVue;
};

} // namespace bout_en_bout
