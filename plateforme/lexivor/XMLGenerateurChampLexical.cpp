/*
 * Writes the XML page of a word cloud for a lexical field, and makes and reads back the links that
 * page carries. DonneXML puts out a title, the display settings, the senses, the categories of the
 * chosen sense and the words with their relative force, escaping text on the way. The links of the
 * page come from the DonneLien methods, and DonneTypeLien turns such a link into its kind and
 * arguments. No state is kept between calls.
 */
#include "lexivor/XMLGenerateurChampLexical.h"

#include "lexivor/EchappementPages.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/LiensPages.h"
#include "lexivor/ResultatsChLex.h"

#include <cstdio>
#include <set>

namespace {

// These names are both written into the links and compared by DonneTypeLien, so the two sides stay
// in step only through these constants.
constexpr const char16_t* kNomMaximise = u"chlex-maximise";
constexpr const char16_t* kNomSens = u"chlex-sens";
constexpr const char16_t* kNomMot = u"chlex-mot";

// Only the value is escaped; the name goes in as it stands and must already be a valid attribute
// name.
void AttributChLex(std::u16string& xml, std::u16string_view nom, const UniChaine& valeur) {
    xml += u' ';
    xml += nom;
    xml += u"=\"";
    xml += lexivor::EchappeXML(valeur).Vue();
    xml += u'"';
}

// `format` must take exactly one double. The text is cut at 31 characters, the buffer's size less
// its final null.
UniChaine NombreChLex(double valeur, const char* format) {
    char tampon[32];
    std::snprintf(tampon, sizeof tampon, format, valeur);
    return UniChaine(tampon);
}

} // namespace

UniChaine XMLGenerateurChampLexical::DonneLienMaximise() {
    return lexivor::liens::Construis(UniChaine(kNomMaximise));
}

// `index` counts from 0, as in the list of senses.
UniChaine XMLGenerateurChampLexical::DonneLienSens(unsigned index) {
    return lexivor::liens::Construis(UniChaine(kNomSens), {UniChaine::DepuisNombre(index)});
}

UniChaine XMLGenerateurChampLexical::DonneLienMot(const InterfaceAnalex_MotResultat& mot) {
    return lexivor::liens::Construis(UniChaine(kNomMot), {mot.DonneFragmentEncode()});
}

// A link that is not recognised gives kLienAucun and leaves `arguments` empty, whatever it held
// before. `type` may be null when only the arguments are wanted.
void XMLGenerateurChampLexical::DonneTypeLien(const UniChaine& lien, eTypeLien* type,
                                              std::vector<UniChaine>& arguments) {
    arguments.clear();
    eTypeLien genre = kLienAucun;
    if (const auto lu = lexivor::liens::Lis(lien); lu && lu->paires.empty()) {
        const std::u16string_view nom = lu->nom.Vue();
        if (nom == kNomMaximise && lu->champs.empty()) {
            genre = kLienMaximise;
        } else if (nom == kNomSens && lu->champs.size() == 1 && lexivor::liens::LisNombre(lu->champs[0])) {
            genre = kLienSens;
            arguments = lu->champs;
        } else if (nom == kNomMot && !lu->champs.empty() && !lu->champs[0].EstVide()) {
            // Only the first field is required, and it must not be empty; any further fields are
            // handed on with it.
            genre = kLienMot;
            arguments = lu->champs;
        }
    }
    if (type)
        *type = genre;
}

// `resultats`, `mot` and `analyseur` may each be null: without results the page keeps its title
// and an empty cloud.
UniChaine XMLGenerateurChampLexical::DonneXML(const ResultatsChLex* resultats, const InterfaceAnalex_MotResultat* mot,
                                              const InterfaceAnalex* analyseur, int largeur, int hauteur,
                                              double multiplicateur, int indexSens, bool maximisay,
                                              unsigned indexCategorie, unsigned pourcentageTaille) {
    std::u16string xml;
    xml.reserve(8192);
    xml += lexivor::DonneEnteteXML(UniChaine(kFeuille)).Vue();
    xml += u"<ouvrage type=\"14\"";
    // The results' language comes first, then the word's, then French; the page knows English as 2
    // and anything else as 1.
    const eLangue langue = resultats ? resultats->DonneLangue() : (mot ? mot->DonneLangue() : kFrancais);
    AttributChLex(xml, u"langue", UniChaine::DepuisNombre(langue == kAnglais ? 2 : 1));
    AttributChLex(xml, u"taille", UniChaine::DepuisNombre(pourcentageTaille));
    xml += u">\n<titre>";
    UniChaine titre;
    if (mot && analyseur)
        titre = analyseur->DonneVedetteAffichee(*mot, false, false, false);
    else if (mot)
        titre = mot->DonneMot();
    else if (resultats)
        titre = resultats->DonneMot();
    xml += lexivor::EchappeXML(titre).Vue();
    xml += u"</titre>\n<nuage";
    const std::size_t nbSens = resultats ? resultats->DonneSens().size() : 0;
    // The sign is tested before the cast, since a negative index would become a huge unsigned one.
    // Without results `nbSens` is 0, so no index is valid and -1 is written below.
    const bool sensValide = indexSens >= 0 && static_cast<std::size_t>(indexSens) < nbSens;
    AttributChLex(xml, u"largeur", UniChaine::DepuisNombre(largeur));
    AttributChLex(xml, u"hauteur", UniChaine::DepuisNombre(hauteur));
    AttributChLex(xml, u"multiplicateur", NombreChLex(multiplicateur, "%.3f"));
    AttributChLex(xml, u"maximise", UniChaine(maximisay ? u"oui" : u"non"));
    AttributChLex(xml, u"sens", UniChaine::DepuisNombre(sensValide ? indexSens : -1));
    AttributChLex(xml, u"categorie", UniChaine::DepuisNombre(indexCategorie));
    AttributChLex(xml, u"lien-maximise", lexivor::liens::DonneURL(DonneLienMaximise()));
    xml += u">\n";
    if (resultats) {
        const auto& sens = resultats->DonneSens();
        for (std::size_t i = 0; i < sens.size(); ++i) {
            xml += u"<sens";
            AttributChLex(xml, u"index", UniChaine::DepuisNombre(i));
            AttributChLex(xml, u"choisi", UniChaine(sensValide && i == static_cast<std::size_t>(indexSens) ? u"oui" : u"non"));
            AttributChLex(xml, u"href", lexivor::liens::DonneURL(DonneLienSens(static_cast<unsigned>(i))));
            xml += u'>';
            xml += lexivor::EchappeXML(sens[i].DonneLibelle().DonneTexte()).Vue();
            xml += u"</sens>\n";
        }
        // Categories are listed for a chosen sense only; without one, `indexCategorie` is still
        // written on the cloud but filters nothing.
        if (sensValide) {
            const auto& categories = sens[static_cast<std::size_t>(indexSens)].DonneCategories();
            for (std::size_t c = 0; c < categories.size(); ++c) {
                xml += u"<categorie";
                // Numbered from 1, unlike the senses, because 0 stands for all categories.
                AttributChLex(xml, u"index", UniChaine::DepuisNombre(c + 1));
                AttributChLex(xml, u"choisie", UniChaine(indexCategorie == c + 1 ? u"oui" : u"non"));
                xml += u'>';
                xml += lexivor::EchappeXML(categories[c].DonneNom()).Vue();
                xml += u"</categorie>\n";
            }
        }
        // The words of the sense (of every sense without one), each once at its strongest.
        const float maximum = resultats->DonneForceMax();
        // Shared by all calls of `ecris`, so a word found in two senses is written once. The key
        // is in lower case: spellings differing only by capitals count as one, and the first met
        // is written.
        std::set<std::u16string> vus;
        const auto ecris = [&](const SensChLex& s, bool filtre) {
            const auto& categories = s.DonneCategories();
            for (std::size_t c = 0; c < categories.size(); ++c) {
                // Skipped before its words enter `vus`, so a word of a hidden category can still
                // appear under the one shown. An `indexCategorie` of 2 keeps only c = 1.
                if (filtre && indexCategorie != 0 && indexCategorie != c + 1)
                    continue;
                for (const EntreeChLex& e : categories[c].DonneEntrees()) {
                    if (!vus.insert(std::u16string(e.DonneMot().Minuscules().Vue())).second)
                        continue;
                    xml += u"<mot";
                    // Relative to the maximum of the whole results, so a force of 3 against 4
                    // gives 0.750 whichever sense is shown. A maximum of 0 gives 0.000 instead of
                    // a division by zero.
                    AttributChLex(xml, u"force",
                                  NombreChLex(maximum > 0 ? e.DonneForce() / maximum : 0.0, "%.3f"));
                    AttributChLex(xml, u"categorie", e.DonneCategorie());
                    AttributChLex(xml, u"valeur", UniChaine::DepuisNombre(e.DonneValeur()));
                    AttributChLex(xml, u"degre", UniChaine::DepuisNombre(e.DonneDegre()));
                    // An entry without a word result is still shown, but without a link.
                    if (const InterfaceAnalex_MotResultat* r = e.DonneMotResultat())
                        AttributChLex(xml, u"href", lexivor::liens::DonneURL(DonneLienMot(*r)));
                    xml += u'>';
                    xml += lexivor::EchappeXML(e.DonneMot()).Vue();
                    xml += u"</mot>\n";
                }
            }
        };
        // The category filter applies to the chosen sense alone, as the category numbers are
        // positions within that sense.
        if (sensValide)
            ecris(sens[static_cast<std::size_t>(indexSens)], true);
        else
            for (const SensChLex& s : sens)
                ecris(s, false);
    }
    xml += u"</nuage>\n</ouvrage>\n";
    return UniChaine(std::move(xml));
}
