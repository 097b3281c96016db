// RTF documents as the program opens them (a .rtf file, a pasted RTF, the RTF a text host gives): our
// reader, and our writer on what it read.

#include "Mutateur.h"

#include "application/documents/FichierDocument.h"
#include "application/documents/FormatRTF.h"

#include <gtest/gtest.h>

namespace {

bool LisDocumentRTF(std::string_view octets) {
    ContenuDocument contenu;
    try {
        contenu = FichierDocument::LisOctets(octets, TypeDocument::RTF, std::nullopt);
    } catch (const ErreurRTF& e) {
        EXPECT_LE(e.DonnePosition(), octets.size());
        return false;
    }
    const TexteRiche& lu = contenu.texte;
    EXPECT_FALSE(lu.paragraphes.empty());
    for (const Paragraphe& p : lu.paragraphes)
        for (const Segment& s : p.segments) {
            EXPECT_FALSE(s.texte.empty());
            if (!s.pieceJointe.empty()) {
                EXPECT_EQ(s.texte, std::u16string(1, TexteRiche::kCaracterePieceJointe));
            }
        }
    // A document saved as it was read opens again the same: nothing of it is lost by a save.
    const std::string ecrit = FormatRTF::Ecris(lu);
    try {
        EXPECT_TRUE(FormatRTF::Lis(ecrit) == lu) << "relu autrement après l'enregistrement :\n" << ecrit;
    } catch (const ErreurRTF& e) {
        ADD_FAILURE() << "notre propre RTF est refusé : " << e.MessageComplet().EnUTF8() << "\n" << ecrit;
    }
    return true;
}

} // namespace

TEST(Fuzz, RTF) {
    fuzz::Parcours("rtf", 80000, LisDocumentRTF);
}
