#include "lexivor/IndexMorphologique.h"

#include "fondrel/Exceptions.h"
#include "lexivor/OutilsTexte.h"

#include <algorithm>
#include <limits>
#include <utility>

using sdd::exceptions::ErreurDeserialisation;

namespace lexivor {

namespace {

bool EstDebutCaractere(std::string_view s, std::size_t i) {
    return i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80;
}

} // namespace

std::unique_ptr<IndexMorphologique> IndexMorphologique::Construis(std::string_view octetsDic,
                                                                  FichierAffixes affixes) {
    std::unique_ptr<IndexMorphologique> index(new IndexMorphologique());
    index->mesAffixes = std::move(affixes);
    const FichierAffixes& aff = index->mesAffixes;
    const bool verifieUTF8 = aff.EstUTF8();

    detail::LecteurLignes lignes(detail::SansBOM(octetsDic));
    std::string_view ligne;
    std::uint64_t annonce = 0;
    bool compteLu = false;
    while (!compteLu && lignes.Prochaine(ligne)) {
        const std::string_view compte = detail::SansBlancs(ligne);
        if (compte.empty())
            continue;
        if (!detail::LisEntier(compte, annonce))
            detail::LanceErreurLigne("Dictionnaire", lignes.DonneNumero(), "nombre d’entrées attendu");
        compteLu = true;
    }
    if (!compteLu)
        throw ErreurDeserialisation(UniChaine::DepuisUTF8("Dictionnaire vide"));

    // Never trust the announced count for the reservation: a damaged header could be huge.
    index->mesEntrees.reserve(std::min<std::uint64_t>(annonce, octetsDic.size() / 2 + 1));
    index->monPoolMots.reserve(octetsDic.size() / 2);
    index->mesMorphologies.emplace_back();
    index->mesJeux.push_back({0, 0});
    std::unordered_map<std::string, std::uint32_t> jeux{{std::string(), 0}};
    std::unordered_map<std::string, std::uint32_t> morphologies{{std::string(), 0}};

    std::string mot;
    std::string morphologie;
    std::uint32_t numero = 0;
    while (lignes.Prochaine(ligne)) {
        if (detail::SansBlancs(ligne).empty() || ligne.front() == '\t')
            continue;
        const std::size_t numeroLigne = lignes.DonneNumero();
        if (verifieUTF8 && !detail::EstUTF8Valide(ligne))
            detail::LanceErreurLigne("Dictionnaire", numeroLigne, "texte UTF-8 invalide");

        // word, with "\/" for a slash inside it
        mot.clear();
        std::size_t i = 0;
        while (i < ligne.size()) {
            const char c = ligne[i];
            if (c == '\\' && i + 1 < ligne.size()) {
                mot += ligne[i + 1];
                i += 2;
                continue;
            }
            if (c == '/' || c == ' ' || c == '\t')
                break;
            mot += c;
            ++i;
        }
        if (mot.empty())
            detail::LanceErreurLigne("Dictionnaire", numeroLigne, "entrée sans mot");
        std::string_view texteDrapeaux;
        if (i < ligne.size() && ligne[i] == '/') {
            std::size_t j = i + 1;
            while (j < ligne.size() && ligne[j] != ' ' && ligne[j] != '\t')
                ++j;
            texteDrapeaux = ligne.substr(i + 1, j - i - 1);
            i = j;
        }
        morphologie.clear();
        const auto champs = detail::DecoupeChamps(ligne.substr(i));
        for (std::size_t k = 0; k < champs.size(); ++k) {
            const std::string* alias = champs.size() == 1 ? aff.DonneAliasMorphologie(champs[k]) : nullptr;
            if (!morphologie.empty())
                morphologie += ' ';
            morphologie += alias ? *alias : aff.VersUTF8(champs[k]);
        }

        Entree entree{};
        const std::string motUTF8 = aff.VersUTF8(mot);
        if (motUTF8.size() > 0xFFFF ||
            index->monPoolMots.size() > std::numeric_limits<std::uint32_t>::max() / 2)
            detail::LanceErreurLigne("Dictionnaire", numeroLigne, "entrée trop longue");
        entree.debutMot = static_cast<std::uint32_t>(index->monPoolMots.size());
        entree.longueurMot = static_cast<std::uint32_t>(motUTF8.size());
        index->monPoolMots += motUTF8;
        entree.numero = ++numero;

        auto jeu = jeux.find(std::string(texteDrapeaux));
        if (jeu == jeux.end()) {
            std::vector<Drapeau> drapeaux;
            try {
                drapeaux = aff.DecodeDrapeaux(texteDrapeaux);
            } catch (const ErreurDeserialisation& e) {
                detail::LanceErreurLigne("Dictionnaire", numeroLigne, e.DonneExplication().EnUTF8());
            }
            const auto id = static_cast<std::uint32_t>(index->mesJeux.size());
            index->mesJeux.push_back({static_cast<std::uint32_t>(index->mesDrapeaux.size()),
                                      static_cast<std::uint32_t>(drapeaux.size())});
            index->mesDrapeaux.insert(index->mesDrapeaux.end(), drapeaux.begin(), drapeaux.end());
            jeu = jeux.emplace(std::string(texteDrapeaux), id).first;
        }
        entree.jeuDrapeaux = jeu->second;

        auto morpho = morphologies.find(morphologie);
        if (morpho == morphologies.end()) {
            const auto id = static_cast<std::uint32_t>(index->mesMorphologies.size());
            index->mesMorphologies.push_back(morphologie);
            morpho = morphologies.emplace(morphologie, id).first;
        }
        entree.morphologie = morpho->second;
        index->mesEntrees.push_back(entree);
    }
    if (index->mesEntrees.size() * 2 < annonce)
        throw ErreurDeserialisation(
            UniChaine::DepuisUTF8("Dictionnaire tronqué : " + std::to_string(index->mesEntrees.size()) +
                                  " entrées sur " + std::to_string(annonce) + " annoncées"));

    // By word, then by line. Sorted at every start of the program: each entry's first eight bytes,
    // read as one number in the order of the bytes, settle nearly every comparison without a look into
    // the pool.
    const std::string& pool = index->monPoolMots;
    struct Cle {
        std::uint64_t tete;
        std::uint32_t entree;
    };
    std::vector<Cle> cles(index->mesEntrees.size());
    for (std::uint32_t k = 0; k < cles.size(); ++k) {
        const Entree& e = index->mesEntrees[k];
        std::uint64_t tete = 0;
        for (std::uint32_t i = 0; i < 8; ++i)
            tete = (tete << 8) | (i < e.longueurMot ? static_cast<unsigned char>(pool[e.debutMot + i]) : 0u);
        cles[k] = {tete, k};
    }
    const auto& entrees = index->mesEntrees;
    std::sort(cles.begin(), cles.end(), [&](const Cle& x, const Cle& y) {
        if (x.tete != y.tete)
            return x.tete < y.tete;
        const Entree& a = entrees[x.entree];
        const Entree& b = entrees[y.entree];
        const int c = std::string_view(pool.data() + a.debutMot, a.longueurMot)
                          .compare(std::string_view(pool.data() + b.debutMot, b.longueurMot));
        return c != 0 ? c < 0 : a.numero < b.numero;
    });
    std::vector<Entree> triees;
    triees.reserve(cles.size());
    for (const Cle& c : cles)
        triees.push_back(entrees[c.entree]);
    index->mesEntrees = std::move(triees);
    index->monPoolMots.shrink_to_fit();
    index->monIndexMots.Construis(index->mesEntrees.size(),
                                  [&](std::size_t k) { return index->MotDe(index->mesEntrees[k]); });

    const auto& suffixes = aff.DonneSuffixes();
    for (std::uint32_t k = 0; k < suffixes.size(); ++k) {
        index->mesSuffixesParAjout[suffixes[k].ajoute].push_back(k);
        index->monAjoutSuffixeMax = std::max(index->monAjoutSuffixeMax, suffixes[k].ajoute.size());
        index->mesSuffixesParDrapeau[suffixes[k].drapeau].push_back(k);
    }
    index->mesPositionsParNumero.resize(index->mesEntrees.size());
    for (std::uint32_t k = 0; k < index->mesEntrees.size(); ++k)
        index->mesPositionsParNumero[index->mesEntrees[k].numero - 1] = k;
    const auto& prefixes = aff.DonnePrefixes();
    for (std::uint32_t k = 0; k < prefixes.size(); ++k) {
        index->mesPrefixesParAjout[prefixes[k].ajoute].push_back(k);
        index->monAjoutPrefixeMax = std::max(index->monAjoutPrefixeMax, prefixes[k].ajoute.size());
    }
    return index;
}

bool IndexMorphologique::PossedeDrapeau(const Entree& e, Drapeau d) const {
    if (d == 0)
        return false;
    const Jeu& jeu = mesJeux[e.jeuDrapeaux];
    const auto* debut = mesDrapeaux.data() + jeu.debut;
    return std::binary_search(debut, debut + jeu.longueur, d);
}

bool IndexMorphologique::PeutEtreSeul(const Entree& e) const {
    return !PossedeDrapeau(e, mesAffixes.DonneDrapeauBesoinAffixe()) &&
           !PossedeDrapeau(e, mesAffixes.DonneDrapeauInterdit()) &&
           !PossedeDrapeau(e, mesAffixes.DonneDrapeauSeulEnCompose());
}

std::pair<const IndexMorphologique::Entree*, const IndexMorphologique::Entree*>
IndexMorphologique::Cherche(std::string_view mot) const {
    // The first entry of the word by its hash, then the few homographs side by side.
    const std::size_t debut = monIndexMots.Trouve(mot, [this](std::size_t k) { return MotDe(mesEntrees[k]); });
    if (debut == IndexHache::kAbsent)
        return {nullptr, nullptr};
    std::size_t fin = debut;
    while (fin < mesEntrees.size() && MotDe(mesEntrees[fin]) == mot)
        ++fin;
    return {mesEntrees.data() + debut, mesEntrees.data() + fin};
}

void IndexMorphologique::Ajoute(std::vector<AnalyseRacine>& sortie, const Entree& e, const RegleAffixe* a,
                                const RegleAffixe* b) const {
    AnalyseRacine analyse;
    analyse.numeroEntree = e.numero;
    analyse.racine = std::string(MotDe(e));
    analyse.morphologie = mesMorphologies[e.morphologie];
    for (const RegleAffixe* regle : {a, b}) {
        if (!regle || regle->morphologie.empty())
            continue;
        if (!analyse.morphologie.empty())
            analyse.morphologie += ' ';
        analyse.morphologie += regle->morphologie;
    }
    analyse.parAffixe = a || b;
    analyse.parPrefixe = (a && !a->estSuffixe) || (b && !b->estSuffixe);
    sortie.push_back(std::move(analyse));
}

void IndexMorphologique::AjouteAnalysesSuffixes(std::string_view mot, const RegleAffixe* prefixe,
                                                std::vector<AnalyseRacine>& sortie) const {
    const auto& suffixes = mesAffixes.DonneSuffixes();
    // The root of the last lookup: the word's first `pCherche` bytes and what the rule took off.
    // Rules that add the same ending often take off the same one too: the same root is made and
    // looked up once.
    std::string racine;
    std::size_t pCherche = 0;
    std::string_view retireCherche;
    std::pair<const Entree*, const Entree*> trouvees{nullptr, nullptr};
    bool cherchee = false;
    for (std::size_t p = mot.size() - std::min(mot.size(), monAjoutSuffixeMax); p <= mot.size(); ++p) {
        if (!EstDebutCaractere(mot, p))
            continue;
        const auto regles = mesSuffixesParAjout.find(mot.substr(p));
        if (regles == mesSuffixesParAjout.end())
            continue;
        for (std::uint32_t k : regles->second) {
            const RegleAffixe& regle = suffixes[k];
            if (prefixe && !regle.croise)
                continue;
            const std::string_view retire = regle.retire;
            if (p == 0 && retire.empty())
                continue;
            if (!cherchee || p != pCherche || retire != retireCherche) {
                racine.assign(mot.substr(0, p));
                racine += retire;
                trouvees = Cherche(racine);
                pCherche = p;
                retireCherche = retire;
                cherchee = true;
            }
            // Most roots tried are no word: the rule's condition is read only for those that are.
            const auto [debut, fin] = trouvees;
            if (debut == fin || !regle.condition.VerifieFin(racine))
                continue;
            for (const Entree* e = debut; e != fin; ++e) {
                if (!PossedeDrapeau(*e, regle.drapeau) ||
                    PossedeDrapeau(*e, mesAffixes.DonneDrapeauInterdit()))
                    continue;
                if (prefixe && !PossedeDrapeau(*e, prefixe->drapeau) &&
                    !std::binary_search(regle.suite.begin(), regle.suite.end(), prefixe->drapeau))
                    continue;
                Ajoute(sortie, *e, prefixe, &regle);
            }
        }
    }
}

std::vector<IndexMorphologique::AnalyseRacine> IndexMorphologique::Analyse(std::string_view mot) const {
    std::vector<AnalyseRacine> trouvees;
    if (mot.empty())
        return trouvees;
    const auto [debut, fin] = Cherche(mot);
    for (const Entree* e = debut; e != fin; ++e)
        if (PeutEtreSeul(*e))
            Ajoute(trouvees, *e, nullptr, nullptr);
    AjouteAnalysesSuffixes(mot, nullptr, trouvees);

    const auto& prefixes = mesAffixes.DonnePrefixes();
    std::string reste;
    for (std::size_t p = 1; p <= std::min(mot.size(), monAjoutPrefixeMax); ++p) {
        if (!EstDebutCaractere(mot, p))
            continue;
        const auto regles = mesPrefixesParAjout.find(mot.substr(0, p));
        if (regles == mesPrefixesParAjout.end())
            continue;
        for (std::uint32_t k : regles->second) {
            const RegleAffixe& regle = prefixes[k];
            reste = regle.retire;
            reste += mot.substr(p);
            if (reste.empty() || !regle.condition.VerifieDebut(reste))
                continue;
            const auto [d, f] = Cherche(reste);
            for (const Entree* e = d; e != f; ++e)
                if (PossedeDrapeau(*e, regle.drapeau) &&
                    !PossedeDrapeau(*e, mesAffixes.DonneDrapeauInterdit()))
                    Ajoute(trouvees, *e, &regle, nullptr);
            if (regle.croise)
                AjouteAnalysesSuffixes(reste, &regle, trouvees);
        }
    }

    // A root found as written says less than the same root found through a rule: keep the latter.
    std::vector<AnalyseRacine> sortie;
    for (auto& analyse : trouvees) {
        if (!analyse.parAffixe &&
            std::any_of(trouvees.begin(), trouvees.end(), [&](const AnalyseRacine& autre) {
                return autre.parAffixe && autre.numeroEntree == analyse.numeroEntree;
            }))
            continue;
        const bool dejaVue = std::any_of(sortie.begin(), sortie.end(), [&](const AnalyseRacine& autre) {
            return autre.numeroEntree == analyse.numeroEntree && autre.morphologie == analyse.morphologie;
        });
        if (!dejaVue)
            sortie.push_back(std::move(analyse));
    }
    return sortie;
}

std::string_view IndexMorphologique::DonneRacine(std::uint32_t numero) const {
    if (numero == 0 || numero > mesPositionsParNumero.size())
        return {};
    return MotDe(mesEntrees[mesPositionsParNumero[numero - 1]]);
}

std::vector<std::uint32_t> IndexMorphologique::DonneEntreesJumelles(std::uint32_t numero,
                                                                    std::string_view racine) const {
    std::vector<std::uint32_t> jumelles;
    if (numero == 0 || numero > mesPositionsParNumero.size())
        return jumelles;
    const Entree& modele = mesEntrees[mesPositionsParNumero[numero - 1]];
    const auto [debut, fin] = Cherche(racine);
    for (const Entree* e = debut; e != fin; ++e)
        if (e->numero != numero && e->jeuDrapeaux == modele.jeuDrapeaux && e->morphologie == modele.morphologie)
            jumelles.push_back(e->numero);
    return jumelles;
}

template <class F> void IndexMorphologique::PourChaqueSuffixe(const Entree& e, std::string& forme, F&& f) const {
    const std::string_view racine = MotDe(e);
    const auto& suffixes = mesAffixes.DonneSuffixes();
    const Jeu& jeu = mesJeux[e.jeuDrapeaux];
    for (std::uint32_t k = 0; k < jeu.longueur; ++k) {
        const auto regles = mesSuffixesParDrapeau.find(mesDrapeaux[jeu.debut + k]);
        if (regles == mesSuffixesParDrapeau.end())
            continue;
        for (std::uint32_t r : regles->second) {
            const RegleAffixe& regle = suffixes[r];
            if (!racine.ends_with(regle.retire) || !regle.condition.VerifieFin(racine))
                continue;
            forme.assign(racine.substr(0, racine.size() - regle.retire.size()));
            forme += regle.ajoute;
            f(regle, std::as_const(forme));
        }
    }
}

std::vector<IndexMorphologique::FormeFlechie> IndexMorphologique::DonneFormes(std::uint32_t numero) const {
    std::vector<FormeFlechie> formes;
    if (numero == 0 || numero > mesPositionsParNumero.size())
        return formes;
    const Entree& e = mesEntrees[mesPositionsParNumero[numero - 1]];
    const std::string_view racine = MotDe(e);
    const std::string& champs = mesMorphologies[e.morphologie];
    if (PeutEtreSeul(e))
        formes.push_back({std::string(racine), champs});
    std::string texte;
    PourChaqueSuffixe(e, texte, [&](const RegleAffixe& regle, const std::string& flechie) {
        FormeFlechie forme;
        forme.forme = flechie;
        forme.morphologie = champs;
        if (!regle.morphologie.empty()) {
            if (!forme.morphologie.empty())
                forme.morphologie += ' ';
            forme.morphologie += regle.morphologie;
        }
        formes.push_back(std::move(forme));
    });
    return formes;
}

void IndexMorphologique::EnumereFormes(const std::function<void(std::string_view)>& rendre) const {
    const auto& prefixes = mesAffixes.DonnePrefixes();
    std::unordered_map<Drapeau, std::vector<std::uint32_t>> prefixesParDrapeau;
    for (std::uint32_t r = 0; r < prefixes.size(); ++r) {
        const std::string& ajout = prefixes[r].ajoute;
        if (ajout.ends_with('\'') || ajout.ends_with("\u2019"))
            continue;
        prefixesParDrapeau[prefixes[r].drapeau].push_back(r);
    }
    std::string forme;
    std::vector<std::string> croisees; // suffixed forms that take a prefix too
    for (const Entree& e : mesEntrees) {
        if (PossedeDrapeau(e, mesAffixes.DonneDrapeauInterdit()) ||
            PossedeDrapeau(e, mesAffixes.DonneDrapeauSeulEnCompose()))
            continue;
        const std::string_view racine = MotDe(e);
        if (PeutEtreSeul(e))
            rendre(racine);
        const Jeu& jeu = mesJeux[e.jeuDrapeaux];
        croisees.clear();
        PourChaqueSuffixe(e, forme, [&](const RegleAffixe& regle, const std::string& suffixee) {
            rendre(suffixee);
            if (regle.croise)
                croisees.push_back(suffixee);
        });
        for (std::uint32_t k = 0; k < jeu.longueur; ++k) {
            const auto regles = prefixesParDrapeau.find(mesDrapeaux[jeu.debut + k]);
            if (regles == prefixesParDrapeau.end())
                continue;
            for (std::uint32_t r : regles->second) {
                const RegleAffixe& regle = prefixes[r];
                if (!racine.starts_with(regle.retire) || !regle.condition.VerifieDebut(racine))
                    continue;
                forme.assign(regle.ajoute);
                forme += racine.substr(regle.retire.size());
                rendre(forme);
                if (!regle.croise)
                    continue;
                for (const std::string& s : croisees)
                    if (s.starts_with(regle.retire)) {
                        forme.assign(regle.ajoute);
                        forme += std::string_view(s).substr(regle.retire.size());
                        rendre(forme);
                    }
            }
        }
    }
}

std::size_t IndexMorphologique::DonneMemoire() const {
    std::size_t total = monPoolMots.capacity() + mesEntrees.capacity() * sizeof(Entree) + monIndexMots.DonneMemoire() +
                        mesPositionsParNumero.capacity() * sizeof(std::uint32_t) +
                        mesDrapeaux.capacity() * sizeof(Drapeau) + mesJeux.capacity() * sizeof(Jeu);
    for (const auto& m : mesMorphologies)
        total += m.capacity() + sizeof(std::string);
    for (const auto* regles : {&mesAffixes.DonneSuffixes(), &mesAffixes.DonnePrefixes()})
        for (const auto& r : *regles)
            total +=
                sizeof(RegleAffixe) + r.retire.capacity() + r.ajoute.capacity() + r.morphologie.capacity();
    return total;
}

} // namespace lexivor
