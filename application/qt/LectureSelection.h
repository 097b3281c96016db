#pragma once

// Reading the selection aloud, through Qt's speech engines when the program was built with them and
// an engine is installed; otherwise the command stays disabled. The synthesizer is made on first use
// with a French voice when there is one.

#include <QString>

#include <memory>
#include <string>
#include <vector>

class QObject;

// The locale to give the synthesizer: −1 keeps the default voice (its locale is French, or no French
// locale exists); otherwise the index of the first available locale whose name begins with "fr".
int ChoisisLocaleFrancaise(const std::string& localeDefaut, const std::vector<std::string>& disponibles);

class LecteurSelection {
public:
    LecteurSelection();
    ~LecteurSelection();
    LecteurSelection(const LecteurSelection&) = delete;
    LecteurSelection& operator=(const LecteurSelection&) = delete;

    // Built with speech, and at least one engine installed.
    static bool EstDisponible();
    // The selected text of the widget that has the focus (text fields and editors); empty otherwise.
    static QString DonneSelectionDuFocus();

    // Reads the text, stopping any reading under way. False when speech is unavailable or the text is
    // blank.
    bool Lis(const QString& texte);
    void Arrete();
    bool EstEnLecture() const;

private:
    bool Cree();

    std::unique_ptr<QObject> monSynthetiseur;
};
