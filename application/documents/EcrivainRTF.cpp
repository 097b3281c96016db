/*
 * Turns a rich text into one RTF string in two passes. The first gathers the fonts and colours of
 * the segments into two tables; the second writes the paragraphs, naming each font and colour by
 * its place in those tables. Both passes go through Indexe, so the numbers in the body agree with
 * the tables in the header. All text and names pass through EcrisTexte, which escapes what RTF
 * would take for markup.
 */
#include "application/documents/FormatRTF.h"

#include <cmath>
#include <vector>

namespace {

// `dansUnNom`: a font or attachment name, whose groups take characters but no control word of the
// text (a \tab there would be dropped, and the name read back shorter).
void EcrisCaractere(std::string& sortie, char16_t c, bool dansUnNom) {
    if (dansUnNom && (c == u'\t' || c == 0x2028)) {
        sortie += "\\u" + std::to_string(static_cast<int>(c)) + "?";
        return;
    }
    switch (c) {
    case u'\\':
        sortie += "\\\\";
        return;
    case u'{':
        sortie += "\\{";
        return;
    case u'}':
        sortie += "\\}";
        return;
    case u'\t':
        // The space ends the control word and is swallowed by the reader; without it a following
        // letter would join the word.
        sortie += "\\tab ";
        return;
    case u'\n':
    case 0x2028:
        sortie += "\\line ";
        return;
    case 0x00A0:
        sortie += "\\~";
        return;
    default:
        break;
    }
    // Control characters other than those handled above match neither branch and are left out.
    if (c >= 0x20 && c < 0x7F) {
        sortie += static_cast<char>(c);
    } else if (c >= 0x80) {
        // \uN takes a signed 16-bit number; one '?' follows for readers without Unicode.
        const int n = c > 0x7FFF ? static_cast<int>(c) - 65536 : static_cast<int>(c);
        sortie += "\\u" + std::to_string(n) + "?";
    }
}

void EcrisTexte(std::string& sortie, std::u16string_view texte, bool dansUnNom = false) {
    for (char16_t c : texte)
        EcrisCaractere(sortie, c, dansUnNom);
}

// Gives the place of the value, adding it at the end when it is new. In the second pass every
// value is already there, so the tables no longer grow once the header has been written.
template <class T> std::size_t Indexe(std::vector<T>& table, const T& valeur) {
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i] == valeur)
            return i;
    table.push_back(valeur);
    return table.size() - 1;
}

} // namespace

std::string FormatRTF::Ecris(const TexteRiche& texte) {
    std::vector<std::u16string> polices;
    std::vector<std::uint32_t> couleurs;
    for (const auto& p : texte.paragraphes)
        for (const auto& s : p.segments) {
            if (!s.format.police.empty())
                Indexe(polices, s.format.police);
            if (s.format.couleur)
                Indexe(couleurs, *s.format.couleur);
            if (s.format.fond)
                Indexe(couleurs, *s.format.fond);
        }

    std::string sortie = "{\\rtf1\\ansi\\ansicpg1252\\uc1\n";
    if (!polices.empty()) {
        sortie += "{\\fonttbl";
        for (std::size_t i = 0; i < polices.size(); ++i) {
            sortie += "{\\f" + std::to_string(i) + "\\fnil ";
            EcrisTexte(sortie, polices[i], true);
            sortie += ";}";
        }
        sortie += "}\n";
    }
    if (!couleurs.empty()) {
        // Index 0 is the default colour.
        sortie += "{\\colortbl;";
        for (std::uint32_t c : couleurs)
            sortie += "\\red" + std::to_string((c >> 16) & 0xFF) + "\\green" +
                      std::to_string((c >> 8) & 0xFF) + "\\blue" + std::to_string(c & 0xFF) + ";";
        sortie += "}\n";
    }

    for (std::size_t i = 0; i < texte.paragraphes.size(); ++i) {
        const Paragraphe& p = texte.paragraphes[i];
        // \par separates paragraphs: one after the last would read back as an extra empty
        // paragraph. \pard then drops the settings of the paragraph before.
        if (i > 0)
            sortie += "\\par\n";
        sortie += "\\pard";
        switch (p.alignement) {
        case Alignement::Gauche:
            sortie += "\\ql";
            break;
        case Alignement::Droite:
            sortie += "\\qr";
            break;
        case Alignement::Centre:
            sortie += "\\qc";
            break;
        case Alignement::Justifie:
            sortie += "\\qj";
            break;
        }
        sortie += ' ';
        for (const Segment& s : p.segments) {
            const FormatCaracteres& f = s.format;
            // Each segment has its own group, so its bold, colour or font ends at the closing
            // brace and nothing has to be switched off.
            sortie += '{';
            if (!f.police.empty())
                sortie += "\\f" + std::to_string(Indexe(polices, f.police));
            // \fs counts half points: 12.5 points give \fs25. A size of zero or less writes
            // nothing.
            if (f.taille > 0)
                sortie += "\\fs" + std::to_string(std::lround(f.taille * 2));
            if (f.gras)
                sortie += "\\b";
            if (f.italique)
                sortie += "\\i";
            if (f.souligne)
                sortie += "\\ul";
            // One is added because entry 0 of the written table is the default colour: the first
            // colour gathered is \cf1.
            if (f.couleur)
                sortie += "\\cf" + std::to_string(Indexe(couleurs, *f.couleur) + 1);
            if (f.fond)
                sortie += "\\cb" + std::to_string(Indexe(couleurs, *f.fond) + 1);
            if (!s.pieceJointe.empty()) {
                // The RTFD form: the file name in a {\NeXTGraphic} group, then the attachment mark.
                sortie += "{\\NeXTGraphic ";
                EcrisTexte(sortie, UniChaine::DepuisUTF8(s.pieceJointe).u16(), true);
                // The first brace closes the \NeXTGraphic group and the last one the segment's
                // group, hence the continue past the common ending.
                sortie += " \\width0 \\height0}\\'ac}";
                continue;
            }
            // The space ends the last control word. With no control word before it, it would be
            // read as part of the text.
            if (sortie.back() != '{')
                sortie += ' ';
            EcrisTexte(sortie, s.texte);
            sortie += '}';
        }
    }
    sortie += "\n}\n";
    return sortie;
}
