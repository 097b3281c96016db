#pragma once

// Counts of a plain text for the performance run: paragraphs (non-blank lines), sentences (cut after
// . ! ? … followed by a blank or the end), words (runs of letters and digits joined by hyphens; an
// apostrophe ends an elided word) and characters (code points, line ends excluded). The text is
// UTF-8; malformed bytes count as one character each and never as letters.

#include <string>
#include <string_view>

struct StatistiquesTexte {
    long paragraphes = 0;
    long phrases = 0;
    long mots = 0;
    long caracteres = 0;
    friend bool operator==(const StatistiquesTexte&, const StatistiquesTexte&) = default;
};

StatistiquesTexte CalculeStatistiques(std::string_view texteUtf8);
// "paragraphes\t3\nphrases\t5\nmots\t42\ncaracteres\t230\n" then the duration in milliseconds.
std::string FormateStatistiques(const StatistiquesTexte& statistiques, double dureeMs);
