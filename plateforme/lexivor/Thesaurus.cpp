#include "lexivor/Thesaurus.h"

#include "fondrel/Exceptions.h"
#include "fondrel/Fichier.h"
#include "fondrel/TamponMemoire.h"
#include "lexivor/OutilsTexte.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using sdd::exceptions::ErreurDeserialisation;

namespace lexivor {

namespace {

[[noreturn]] void LanceErreur(std::size_t ligne, const std::string& quoi) {
    throw ErreurDeserialisation(
        UniChaine::DepuisUTF8("Index du thésaurus, ligne " + std::to_string(ligne) + " : " + quoi));
}

// Longest entry read from the data file; MyThes entries stay far below.
constexpr std::size_t kTailleMaxEntree = 256 * 1024;
constexpr std::uint64_t kNombreMaxSens = 1000;

std::string NormaliseEncodage(std::string_view nom) {
    std::string e;
    for (char c : nom)
        if (c != '-' && c != '_')
            e += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return e;
}

} // namespace

Thesaurus::~Thesaurus() {
    if (monDescripteur >= 0)
        ::close(monDescripteur);
}

std::unique_ptr<Thesaurus> Thesaurus::Charge(const UniChemin& index, const UniChemin& donnees) {
    std::unique_ptr<Thesaurus> thesaurus(new Thesaurus());
    const sdd::TamponMemoire octets(index);

    detail::LecteurLignes lignes(detail::SansBOM(octets.Vue()));
    std::string_view ligne;
    if (!lignes.Prochaine(ligne))
        throw ErreurDeserialisation(UniChaine::DepuisUTF8("Index du thésaurus vide"));
    const std::string encodage = NormaliseEncodage(detail::SansBlancs(ligne));
    if (encodage == "ISO88591" || encodage == "LATIN1")
        thesaurus->monEstLatin1 = true;
    else if (encodage != "UTF8")
        LanceErreur(1, "encodage non pris en charge : " + std::string(detail::SansBlancs(ligne)));
    std::uint64_t annonce = 0;
    if (!lignes.Prochaine(ligne) || !detail::LisEntier(detail::SansBlancs(ligne), annonce))
        LanceErreur(2, "nombre d’entrées attendu");

    thesaurus->monDescripteur = ::open(donnees.Natif().c_str(), O_RDONLY | O_CLOEXEC);
    if (thesaurus->monDescripteur < 0)
        sdd::LanceErreurFichier("Lecture du thésaurus impossible", donnees, errno);
    struct stat etat {};
    if (::fstat(thesaurus->monDescripteur, &etat) != 0)
        sdd::LanceErreurFichier("Lecture du thésaurus impossible", donnees, errno);
    thesaurus->maTailleDonnees = static_cast<std::uint64_t>(etat.st_size);

    thesaurus->mesEntrees.reserve(std::min<std::uint64_t>(annonce, octets.Taille() / 4 + 1));
    thesaurus->monPoolMots.reserve(octets.Taille());
    while (lignes.Prochaine(ligne)) {
        if (detail::SansBlancs(ligne).empty())
            continue;
        const std::size_t barre = ligne.rfind('|');
        std::uint64_t position = 0;
        if (barre == std::string_view::npos || barre == 0 ||
            !detail::LisEntier(detail::SansBlancs(ligne.substr(barre + 1)), position, UINT64_MAX / 2))
            LanceErreur(lignes.DonneNumero(), "« mot|position » attendu");
        if (position >= thesaurus->maTailleDonnees)
            LanceErreur(lignes.DonneNumero(), "position au-delà du fichier de données");
        const std::string_view mot = ligne.substr(0, barre);
        if (!thesaurus->monEstLatin1 && !detail::EstUTF8Valide(mot))
            LanceErreur(lignes.DonneNumero(), "texte UTF-8 invalide");
        const std::string motUTF8 = thesaurus->monEstLatin1 ? detail::Latin1VersUTF8(mot) : std::string(mot);
        thesaurus->mesEntrees.push_back({static_cast<std::uint32_t>(thesaurus->monPoolMots.size()),
                                         static_cast<std::uint32_t>(motUTF8.size()), position});
        thesaurus->monPoolMots += motUTF8;
    }
    if (thesaurus->mesEntrees.size() != annonce)
        throw ErreurDeserialisation(
            UniChaine::DepuisUTF8("Index du thésaurus : " + std::to_string(thesaurus->mesEntrees.size()) +
                                  " entrées pour " + std::to_string(annonce) + " annoncées"));

    const Thesaurus& t = *thesaurus;
    auto avant = [&t](const Entree& a, const Entree& b) { return t.MotDe(a) < t.MotDe(b); };
    if (!std::is_sorted(thesaurus->mesEntrees.begin(), thesaurus->mesEntrees.end(), avant))
        std::stable_sort(thesaurus->mesEntrees.begin(), thesaurus->mesEntrees.end(), avant);
    thesaurus->monPoolMots.shrink_to_fit();
    return thesaurus;
}

const Thesaurus::Entree* Thesaurus::Trouve(std::string_view motUTF8) const {
    auto it = std::lower_bound(mesEntrees.begin(), mesEntrees.end(), motUTF8,
                               [this](const Entree& e, std::string_view m) { return MotDe(e) < m; });
    return it != mesEntrees.end() && MotDe(*it) == motUTF8 ? &*it : nullptr;
}

UniChaine Thesaurus::Decode(std::string_view octets) const {
    return monEstLatin1 ? UniChaine(octets.data(), UniChaine::kLatin1, static_cast<long>(octets.size()))
                        : UniChaine::DepuisUTF8(octets);
}

bool Thesaurus::LisSens(const Entree& entree, std::vector<SensSynonymes>& sens) const {
    std::string tampon;
    std::size_t taille = 4096;
    // Reads more until the entry's header and all its lines are in, or the limit is reached.
    while (true) {
        const std::uint64_t restant = maTailleDonnees - entree.position;
        const std::size_t aLire = static_cast<std::size_t>(std::min<std::uint64_t>(taille, restant));
        tampon.resize(aLire);
        std::size_t lu = 0;
        while (lu < aLire) {
            const ssize_t n = ::pread(monDescripteur, tampon.data() + lu, aLire - lu,
                                      static_cast<off_t>(entree.position + lu));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            lu += static_cast<std::size_t>(n);
        }
        const bool toutLu = aLire == restant;

        detail::LecteurLignes lignes(tampon);
        std::string_view ligne;
        std::uint64_t nombre = 0;
        bool complet = false;
        if (lignes.Prochaine(ligne)) {
            const std::size_t barre = ligne.rfind('|');
            if (barre == std::string_view::npos || !detail::LisEntier(ligne.substr(barre + 1), nombre) ||
                nombre > kNombreMaxSens)
                return false;
            // The index must point at the entry of its own word.
            const std::string_view motEntete = ligne.substr(0, barre);
            if ((monEstLatin1 ? detail::Latin1VersUTF8(motEntete) : std::string(motEntete)) != MotDe(entree))
                return false;
            sens.clear();
            std::uint64_t lus = 0;
            // A line counts only when its end is in the buffer (or the file ends).
            while (lus < nombre && lignes.Prochaine(ligne)) {
                const bool finDansTampon = ligne.data() + ligne.size() < tampon.data() + tampon.size();
                if (!finDansTampon && !toutLu)
                    break;
                SensSynonymes s;
                std::size_t debut = 0;
                bool premier = true;
                while (debut <= ligne.size()) {
                    std::size_t fin = ligne.find('|', debut);
                    if (fin == std::string_view::npos)
                        fin = ligne.size();
                    const std::string_view champ = ligne.substr(debut, fin - debut);
                    if (premier)
                        s.categorie = Decode(champ);
                    else if (!champ.empty())
                        s.synonymes.push_back(Decode(champ));
                    premier = false;
                    debut = fin + 1;
                }
                sens.push_back(std::move(s));
                ++lus;
            }
            complet = lus == nombre;
        }
        if (complet)
            return true;
        if (toutLu || taille >= kTailleMaxEntree)
            return false;
        taille *= 4;
    }
}

std::vector<SensSynonymes> Thesaurus::DonneSynonymes(const UniChaine& mot) const {
    std::vector<SensSynonymes> sens;
    for (const UniChaine& forme : {mot, mot.Minuscules()}) {
        const Entree* entree = Trouve(forme.EnUTF8());
        if (entree && LisSens(*entree, sens))
            return sens;
        sens.clear();
    }
    return sens;
}

std::size_t Thesaurus::DonneMemoire() const {
    return monPoolMots.capacity() + mesEntrees.capacity() * sizeof(Entree);
}

} // namespace lexivor
