/*
 * Speaks a text through Qt's speech engine and gives the selection of the focused widget as a text
 * to speak. Lis asks Cree for the synthesizer, which is built once and reused by Arrete and
 * EstEnLecture. Without QUILLANE_AVEC_SYNTHESE_VOCALE the speech methods still exist but do
 * nothing or return false, so callers need no conditional code.
 */
#include "application/qt/LectureSelection.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <cstdio>

#ifdef QUILLANE_AVEC_SYNTHESE_VOCALE
#include <QTextToSpeech>
#endif

namespace {

bool EstFrancaise(const std::string& locale) {
    return locale.rfind("fr", 0) == 0;
}

} // namespace

// With the default "en_US" and the list "de_DE", "fr_CA", "fr_FR" the result is 1: the order of
// the list decides, not the country.
int ChoisisLocaleFrancaise(const std::string& localeDefaut, const std::vector<std::string>& disponibles) {
    if (EstFrancaise(localeDefaut))
        return -1;
    for (std::size_t i = 0; i < disponibles.size(); ++i) {
        if (EstFrancaise(disponibles[i]))
            return static_cast<int>(i);
    }
    return -1;
}

// The constructor and destructor are defined here because the header only declares QObject, and
// unique_ptr needs the complete type to delete it.
LecteurSelection::LecteurSelection() = default;
LecteurSelection::~LecteurSelection() = default;

bool LecteurSelection::EstDisponible() {
#ifdef QUILLANE_AVEC_SYNTHESE_VOCALE
    return !QTextToSpeech::availableEngines().isEmpty();
#else
    return false;
#endif
}

// Qt separates paragraphs in selectedText with U+2029, which becomes a newline here; a line edit
// has a single line and needs no change. A null focus fails all the casts and gives an empty
// string.
QString LecteurSelection::DonneSelectionDuFocus() {
    QWidget* focus = QApplication::focusWidget();
    if (auto* texte = qobject_cast<QTextEdit*>(focus))
        return texte->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    if (auto* texte = qobject_cast<QPlainTextEdit*>(focus))
        return texte->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    if (auto* ligne = qobject_cast<QLineEdit*>(focus))
        return ligne->selectedText();
    return QString();
}

bool LecteurSelection::Cree() {
#ifdef QUILLANE_AVEC_SYNTHESE_VOCALE
    if (monSynthetiseur)
        return true;
    if (!EstDisponible())
        return false;
    auto synthetiseur = std::make_unique<QTextToSpeech>();
    // The local pointer destroys the failed synthesizer and the member stays null, so the next
    // call tries again.
    if (synthetiseur->state() == QTextToSpeech::Error)
        return false;
    const std::string localeDefaut = synthetiseur->locale().name().toStdString();
    const QList<QLocale> locales = synthetiseur->availableLocales();
    // Filled in the order of locales, so that the index chosen among the names also fits that
    // list.
    std::vector<std::string> noms;
    for (const QLocale& locale : locales)
        noms.push_back(locale.name().toStdString());
    const int choix = ChoisisLocaleFrancaise(localeDefaut, noms);
    if (choix >= 0) {
        synthetiseur->setLocale(locales[choix]);
    } else if (!localeDefaut.starts_with("fr")) {
        std::fprintf(stderr, "Aucune voix française trouvée; on utilise la voix système \"%s\", locale %s\n",
                     synthetiseur->voice().name().toUtf8().constData(), localeDefaut.c_str());
    }
    monSynthetiseur = std::move(synthetiseur);
    return true;
#else
    return false;
#endif
}

bool LecteurSelection::Lis(const QString& texte) {
    if (texte.trimmed().isEmpty() || !Cree())
        return false;
#ifdef QUILLANE_AVEC_SYNTHESE_VOCALE
    // Cree has succeeded, so the pointer is set; it stores nothing but a QTextToSpeech, which
    // makes the static_cast valid here and in the methods below.
    auto* synthetiseur = static_cast<QTextToSpeech*>(monSynthetiseur.get());
    synthetiseur->stop();
    synthetiseur->say(texte);
    return true;
#else
    return false;
#endif
}

void LecteurSelection::Arrete() {
#ifdef QUILLANE_AVEC_SYNTHESE_VOCALE
    if (monSynthetiseur)
        static_cast<QTextToSpeech*>(monSynthetiseur.get())->stop();
#endif
}

bool LecteurSelection::EstEnLecture() const {
#ifdef QUILLANE_AVEC_SYNTHESE_VOCALE
    // Only the Speaking state counts; a paused or finished synthesizer gives false.
    return monSynthetiseur &&
           static_cast<QTextToSpeech*>(monSynthetiseur.get())->state() == QTextToSpeech::Speaking;
#else
    return false;
#endif
}
