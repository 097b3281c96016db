#pragma once

// A book-length French text for the re-read measurements: 8,000 sentences of 13 words (104,000
// words) unless told another number, a paragraph every five sentences; `changee`, when given, is a
// sentence written otherwise.

#include "fondrel/UniChaine.h"

#include <string>

namespace bench {

inline constexpr int kPhrasesVoyageurs = 8000;

inline std::u16string TexteVoyageurs(int changee = -1, int phrases = kPhrasesVoyageurs) {
    std::u16string texte;
    for (int i = 0; i < phrases; ++i) {
        const std::u16string n = UniChaine::DepuisUTF8(std::to_string(i)).u16();
        if (i == changee)
            texte += u"La voyageuse numéro " + n + u" longe la rivière avec son chat curieux et sa lampe.";
        else
            texte += u"Le voyageur numéro " + n + u" traverse la plaine avec son chien fidèle et sa lanterne.";
        texte += i % 5 == 4 ? u"\n" : u" ";
    }
    return texte;
}

} // namespace bench
