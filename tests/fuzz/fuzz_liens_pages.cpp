// The links of the dictionaries' pages, read as the page views hand them over (a link is whatever a
// page, or a page's script, navigates to): every page's kind reader and every reader of what a link
// names, on bytes read as UTF-8 and as raw UTF-16 (lone surrogates included), and the page
// escaping on the same text. A reader answers "no kind" or empty, never throws; what it reads, the
// builders write back to a link that reads the same.

#include "Mutateur.h"

#include "lexivor/EchappementPages.h"
#include "lexivor/LiensPages.h"
#include "lexivor/ResultatsRechercheAvancee.h"
#include "lexivor/XMLGenerateurConjugaisons.h"
#include "lexivor/XMLGenerateurDefinitions.h"
#include "lexivor/XMLGenerateurHistorique.h"
#include "lexivor/XMLGenerateurMultiMots.h"
#include "lexivor/XMLGenerateurOuvrage.h"
#include "lexivor/XMLGenerateurSynonymes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The escaped text holds no markup sign, no character XML cannot carry, no lone surrogate.
void VerifieEchappement(const UniChaine& texte) {
    const UniChaine echappe = lexivor::EchappeXML(texte);
    const std::u16string_view sortie = echappe.Vue();
    for (std::size_t i = 0; i < sortie.size(); ++i) {
        const char16_t c = sortie[i];
        ASSERT_TRUE(c != u'<' && c != u'>' && c != u'"' && c != u'\'' && c >= 0x20 && c != 0xFFFE &&
                    c != 0xFFFF)
            << static_cast<unsigned>(c) << " in " << UniChaine(sortie).EnUTF8();
        if (c >= 0xD800 && c <= 0xDBFF) {
            ASSERT_TRUE(i + 1 < sortie.size() && sortie[i + 1] >= 0xDC00 && sortie[i + 1] <= 0xDFFF);
            ++i;
        } else {
            ASSERT_FALSE(c >= 0xDC00 && c <= 0xDFFF);
        }
    }
    EXPECT_EQ(lexivor::EnLitteralScript(texte).EnUTF8().find("</"), std::string::npos);
}

bool LisLien(const UniChaine& lien) {
    using X = XMLGenerateurOuvrage;
    bool reconnu = false;

    const int type = X::DonneTypeLien(lien);
    reconnu |= type != X::kLienAucun;
    const UniChaine fragment = X::DonneFragmentEncodayHomographeOuVoirDef(lien);
    EXPECT_EQ(!fragment.EstVide(), type == X::kLienHomographe || type == X::kLienVoirDefinitions);
    if (type == X::kLienHomographe)
        EXPECT_EQ(X::DonneFragmentEncodayHomographeOuVoirDef(X::DonneLienHomographe(fragment)), fragment);
    EXPECT_EQ(X::DonneFragmentEncodayVedette(lien).EstVide(), type != X::kLienVedette);
    EXPECT_EQ(X::DonneMotDansMotCliquay(lien).EstVide(), type != X::kLienMotCliquay);
    const std::uint64_t article = X::DonneArticleGuides(lien);
    if (type == X::kLienArticleGuides) {
        const UniChaine recherche = X::DonneChaineRechercheGuide(lien);
        const UniChaine refait = X::DonneLienArticleGuides(article, recherche);
        EXPECT_EQ(X::DonneArticleGuides(refait), article);
        EXPECT_EQ(X::DonneChaineRechercheGuide(refait), recherche);
    } else {
        EXPECT_EQ(article, 0u);
        EXPECT_TRUE(X::DonneChaineRechercheGuide(lien).EstVide());
    }
    UniChaine marque;
    X::DonneArticleGuidesAvecMarque(lien, &marque);
    EXPECT_EQ(marque.EstVide(), type != X::kLienArticleGuidesMarque);
    EXPECT_EQ(X::DonneArticleWikipedia(lien).EstVide(), type != X::kLienWikipedia);
    EXPECT_EQ(X::DonneNomRessource(lien).EstVide(), type != X::kLienRessource);

    const int def = XMLGenerateurDefinitions::DonneTypeLien(lien);
    reconnu |= def != 0;
    UniChaine x, mot, chaine;
    EXPECT_EQ(XMLGenerateurDefinitions::DonneComposantCarteXDuMotY(lien, x, mot, chaine),
              def == XMLGenerateurDefinitions::kLienCarte);
    EXPECT_EQ(XMLGenerateurDefinitions::DonneNoIllus(lien) >= 0,
              def == XMLGenerateurDefinitions::kLienIllustration);
    XMLGenerateurDefinitions::DonneIdentMotPerso(lien);
    XMLGenerateurDefinitions::DonneChaineRechercheAvanceeRapide(lien);
    XMLGenerateurDefinitions::DonneChaineMotsProches(lien);

    const char syn = XMLGenerateurSynonymes::DonneTypeLien(lien);
    reconnu |= syn != XMLGenerateurSynonymes::kLienAucun;
    UniChaine texte;
    XMLGenerateurSynonymes::DonneChDansLien(lien, texte);
    if (syn == XMLGenerateurSynonymes::kLienTexte) {
        UniChaine relu;
        XMLGenerateurSynonymes::DonneChDansLien(XMLGenerateurSynonymes::DonneLien(syn, texte), relu);
        EXPECT_EQ(relu, texte);
    }
    XMLGenerateurSynonymes::DonneChDansLienPhylactere(lien, texte);
    XMLGenerateurSynonymes::DonneIdentificateurDansLien(lien);
    XMLGenerateurSynonymes::DonneIdentificateurDansLienPhylactere(lien);

    const int conj = XMLGenerateurConjugaisons::DonneTypeLien(lien);
    reconnu |= conj != 0;
    const lexivor::liens::Paires options = XMLGenerateurConjugaisons::DonneClesValeurs(lien);
    if (conj != 0)
        EXPECT_EQ(
            XMLGenerateurConjugaisons::DonneClesValeurs(XMLGenerateurConjugaisons::DonneLien(conj, options)),
            options);

    bool versDefinitions = false;
    const int hist = XMLGenerateurHistorique::DonneTypeLien(lien);
    reconnu |= hist != 0;
    EXPECT_EQ(XMLGenerateurHistorique::DonneFragmentDansLien(lien, &versDefinitions).EstVide(),
              hist != XMLGenerateurHistorique::kLienMot);

    std::vector<UniChaine> champs;
    const auto mm = XMLGenerateurMultiMots::DonneTypeLien(lien, champs);
    reconnu |= mm != XMLGenerateurMultiMots::kLienAucun;
    if (mm != XMLGenerateurMultiMots::kLienAucun) {
        std::vector<UniChaine> relus;
        EXPECT_EQ(
            XMLGenerateurMultiMots::DonneTypeLien(
                XMLGenerateurMultiMots::DonneLien(mm, champs, XMLGenerateurMultiMots::DonneClesValeurs(lien)),
                relus),
            mm);
        EXPECT_EQ(relus, champs);
    }

    const int ra = ResultatsRechercheAvancee::DonneTypeLien(lien);
    reconnu |= ra != 0;
    ResultatsRechercheAvancee::DonneClesValeurs(lien);

    VerifieEchappement(lien);
    return reconnu;
}

bool LisOctets(std::string_view octets) {
    bool reconnu = LisLien(UniChaine::DepuisUTF8(octets));
    // The same bytes as UTF-16 units: a page's script can hand over any of them.
    std::u16string unites;
    for (std::size_t i = 0; i + 1 < octets.size(); i += 2)
        unites += static_cast<char16_t>(static_cast<unsigned char>(octets[i]) |
                                        static_cast<unsigned char>(octets[i + 1]) << 8);
    LisLien(UniChaine(std::move(unites)));
    // As an address: the view replaces its escapes first.
    if (const std::optional<UniChaine> lien = lexivor::liens::DonneLienDeURL(UniChaine::DepuisUTF8(octets)))
        reconnu |= LisLien(*lien);
    return reconnu;
}

} // namespace

TEST(Fuzz, LiensPages) {
    fuzz::Parcours("liens-pages", 20000, LisOctets);
}
