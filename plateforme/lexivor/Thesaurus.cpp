#include "lexivor/Thesaurus.h"

#include "fondrel/Exceptions.h"
#include "fondrel/Fichier.h"
#include "fondrel/TamponMemoire.h"
#include "lexivor/OutilsTexte.h"

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <utility>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

using sdd::exceptions::ErreurDeserialisation;

namespace lexivor {

namespace {

// Longest entry read from the data file; MyThes entries stay far below.
constexpr std::size_t kTailleMaxEntree = 256 * 1024;
constexpr std::uint64_t kNombreMaxSens = 1000;
// The span of the index searched line by line once the marks kept in memory have narrowed it.
constexpr std::size_t kTailleBloc = 16 * 1024;

std::string NormaliseEncodage(std::string_view nom) {
    std::string e;
    for (char c : nom)
        if (c != '-' && c != '_')
            e += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return e;
}

// The index file while it is checked: mapped read-only when it is a regular file (unmapped on
// destruction unless kept), else read into a buffer.
class FichierIndex {
public:
    explicit FichierIndex(const UniChemin& chemin) {
        int fd;
        do
            fd = ::open(chemin.Natif().c_str(), O_RDONLY | O_CLOEXEC);
        while (fd < 0 && errno == EINTR);
        if (fd < 0)
            sdd::LanceErreurFichier("Lecture du fichier impossible", chemin, errno);
        struct stat etat {};
        const bool regulier = ::fstat(fd, &etat) == 0 && S_ISREG(etat.st_mode);
        if (regulier && etat.st_size > 0) {
            void* projection =
                ::mmap(nullptr, static_cast<std::size_t>(etat.st_size), PROT_READ, MAP_SHARED, fd, 0);
            if (projection != MAP_FAILED) {
                monDebut = static_cast<const char*>(projection);
                maTaille = static_cast<std::size_t>(etat.st_size);
                monEstProjete = true;
                ::madvise(projection, maTaille, MADV_SEQUENTIAL);
            }
        }
        ::close(fd);
        // Anything else (an empty file, a pipe, a failed mapping) is read the ordinary way, which
        // also reports the errors of files that cannot be read.
        if (!monDebut && !(regulier && etat.st_size == 0)) {
            monTampon = sdd::TamponMemoire(chemin);
            monDebut = reinterpret_cast<const char*>(monTampon.Donnees());
            maTaille = monTampon.Taille();
        }
    }
    ~FichierIndex() {
        if (EstProjete())
            ::munmap(const_cast<char*>(monDebut), maTaille);
    }
    FichierIndex(const FichierIndex&) = delete;
    FichierIndex& operator=(const FichierIndex&) = delete;

    std::string_view Vue() const { return {monDebut ? monDebut : "", maTaille}; }
    bool EstProjete() const { return monEstProjete; }
    // Hands the mapping over, to be unmapped by its new owner.
    const char* CedeProjection() {
        monEstProjete = false;
        return std::exchange(monDebut, nullptr);
    }

private:
    const char* monDebut = nullptr;
    std::size_t maTaille = 0;
    bool monEstProjete = false;
    sdd::TamponMemoire monTampon;
};

bool EstFinDeLigne(char c) {
    return c == '\n' || c == '\r';
}

// The line starting at `debut`, without its end.
std::string_view LigneEn(std::string_view texte, std::size_t debut) {
    std::size_t fin = debut;
    while (fin < texte.size() && !EstFinDeLigne(texte[fin]))
        ++fin;
    return texte.substr(debut, fin - debut);
}

// The first entry line starting from `debut` and before `limite`, past blank lines ("\r\n" reads as
// a line end and a blank line); `debut` moves to its start.
bool EntreeSuivante(std::string_view texte, std::size_t& debut, std::size_t limite, std::string_view& ligne) {
    while (debut < limite) {
        ligne = LigneEn(texte, debut);
        if (!detail::SansBlancs(ligne).empty())
            return true;
        debut += ligne.size() + 1;
    }
    return false;
}

// The word of a "word|offset" line: everything before its last bar.
std::string_view MotDeLigne(std::string_view ligne) {
    return ligne.substr(0, std::min(ligne.rfind('|'), ligne.size()));
}

} // namespace

Thesaurus::~Thesaurus() {
    if (monDescripteur >= 0)
        ::close(monDescripteur);
    if (monIndex)
        ::munmap(const_cast<char*>(monIndex), maTailleIndex);
}

std::unique_ptr<Thesaurus> Thesaurus::Charge(const UniChemin& index, const UniChemin& donnees) {
    std::unique_ptr<Thesaurus> thesaurus(new Thesaurus());
    FichierIndex fichier(index);
    const std::string_view texte = detail::SansBOM(fichier.Vue());

    detail::LecteurLignes entete(texte);
    std::string_view ligne;
    if (!entete.Prochaine(ligne))
        throw ErreurDeserialisation(UniChaine::DepuisUTF8("Index du thésaurus vide"));
    const std::string encodage = NormaliseEncodage(detail::SansBlancs(ligne));
    if (encodage == "ISO88591" || encodage == "LATIN1")
        thesaurus->monEstLatin1 = true;
    else if (encodage != "UTF8")
        detail::LanceErreurLigne("Index du thésaurus", 1, "encodage non pris en charge : " + std::string(detail::SansBlancs(ligne)));
    std::uint64_t annonce = 0;
    if (!entete.Prochaine(ligne) || !detail::LisEntier(detail::SansBlancs(ligne), annonce))
        detail::LanceErreurLigne("Index du thésaurus", 2, "nombre d’entrées attendu");
    // The entry lines start after the second line's end ("\n", "\r\n" or "\r").
    std::size_t debutEntrees = static_cast<std::size_t>(ligne.data() - texte.data()) + ligne.size();
    if (debutEntrees < texte.size())
        debutEntrees += texte.compare(debutEntrees, 2, "\r\n") == 0 ? 2 : 1;

    thesaurus->monDescripteur = ::open(donnees.Natif().c_str(), O_RDONLY | O_CLOEXEC);
    if (thesaurus->monDescripteur < 0)
        sdd::LanceErreurFichier("Lecture du thésaurus impossible", donnees, errno);
    struct stat etat {};
    if (::fstat(thesaurus->monDescripteur, &etat) != 0)
        sdd::LanceErreurFichier("Lecture du thésaurus impossible", donnees, errno);
    thesaurus->maTailleDonnees = static_cast<std::uint64_t>(etat.st_size);

    // Checks every entry line, tells whether the words are in byte order, and with `table` fills
    // the table of the words.
    auto parcours = [&](bool table) {
        Thesaurus& t = *thesaurus;
        if (table) {
            t.mesEntrees.reserve(std::min<std::uint64_t>(annonce, texte.size() / 4 + 1));
            t.monPoolMots.reserve(texte.size());
        }
        detail::LecteurLignes lignes(texte.substr(debutEntrees));
        const std::size_t lignesEntete = 2;
        std::size_t nombre = 0;
        std::string_view precedent;
        bool trie = true;
        while (lignes.Prochaine(ligne)) {
            if (detail::SansBlancs(ligne).empty())
                continue;
            const std::size_t numero = lignesEntete + lignes.DonneNumero();
            const std::size_t barre = ligne.rfind('|');
            std::uint64_t position = 0;
            if (barre == std::string_view::npos || barre == 0 ||
                !detail::LisEntier(detail::SansBlancs(ligne.substr(barre + 1)), position, UINT64_MAX / 2))
                detail::LanceErreurLigne("Index du thésaurus", numero, "« mot|position » attendu");
            if (position >= t.maTailleDonnees)
                detail::LanceErreurLigne("Index du thésaurus", numero, "position au-delà du fichier de données");
            const std::string_view mot = ligne.substr(0, barre);
            if (!t.monEstLatin1 && !detail::EstUTF8Valide(mot))
                detail::LanceErreurLigne("Index du thésaurus", numero, "texte UTF-8 invalide");
            if (mot < precedent)
                trie = false;
            precedent = mot;
            ++nombre;
            if (table) {
                const std::string motUTF8 = t.monEstLatin1 ? detail::Latin1VersUTF8(mot) : std::string(mot);
                t.mesEntrees.push_back({static_cast<std::uint32_t>(t.monPoolMots.size()),
                                        static_cast<std::uint32_t>(motUTF8.size()), position});
                t.monPoolMots += motUTF8;
            }
        }
        if (nombre != annonce)
            throw ErreurDeserialisation(
                UniChaine::DepuisUTF8("Index du thésaurus : " + std::to_string(nombre) + " entrées pour " +
                                      std::to_string(annonce) + " annoncées"));
        t.monNombreEntrees = nombre;
        return trie;
    };

    const bool enPlace = !thesaurus->monEstLatin1 && fichier.EstProjete();
    if (enPlace && parcours(false)) {
        thesaurus->maTailleIndex = fichier.Vue().size();
        thesaurus->monDebutEntrees =
            static_cast<std::size_t>(texte.data() - fichier.Vue().data()) + debutEntrees;
        thesaurus->monIndex = fichier.CedeProjection();
        thesaurus->PlaceReperes();
        // The pages read for the checks leave the resident memory (they stay in the system's cache)
        // until a look-up needs them again; look-ups do not read ahead.
        ::madvise(const_cast<char*>(thesaurus->monIndex), thesaurus->maTailleIndex, MADV_DONTNEED);
        ::madvise(const_cast<char*>(thesaurus->monIndex), thesaurus->maTailleIndex, MADV_RANDOM);
        return thesaurus;
    }
    // A second reading of a checked index when the first found it unsorted.
    parcours(true);
    const Thesaurus& t = *thesaurus;
    auto avant = [&t](const Entree& a, const Entree& b) { return t.MotDe(a) < t.MotDe(b); };
    if (!std::is_sorted(thesaurus->mesEntrees.begin(), thesaurus->mesEntrees.end(), avant))
        std::stable_sort(thesaurus->mesEntrees.begin(), thesaurus->mesEntrees.end(), avant);
    thesaurus->monPoolMots.shrink_to_fit();
    return thesaurus;
}

bool Thesaurus::Trouve(std::string_view motUTF8, std::uint64_t& position) const {
    if (monIndex)
        return TrouveDansIndex(motUTF8, position);
    auto it = std::lower_bound(mesEntrees.begin(), mesEntrees.end(), motUTF8,
                               [this](const Entree& e, std::string_view m) { return MotDe(e) < m; });
    if (it == mesEntrees.end() || MotDe(*it) != motUTF8)
        return false;
    position = it->position;
    return true;
}

bool Thesaurus::TrouveDansIndex(std::string_view motUTF8, std::uint64_t& position) const {
    const std::string_view texte(monIndex, maTailleIndex);
    // Entry lines that start before `bas` hold smaller words; those that start from `haut` on, words
    // not smaller. Both are line starts. The marks narrow them to one block first.
    std::size_t bas = monDebutEntrees, haut = texte.size();
    const auto repere =
        std::lower_bound(mesReperes.begin(), mesReperes.end(), motUTF8,
                         [this](const Entree& e, std::string_view m) { return MotDeRepere(e) < m; });
    if (repere != mesReperes.end())
        haut = static_cast<std::size_t>(repere->position);
    if (repere != mesReperes.begin())
        bas = static_cast<std::size_t>(std::prev(repere)->position);
    std::string_view ligne;
    while (bas < haut) {
        std::size_t debut = bas + (haut - bas) / 2;
        while (debut > bas && !EstFinDeLigne(texte[debut - 1]))
            --debut;
        std::size_t entree = debut;
        if (!EntreeSuivante(texte, entree, haut, ligne))
            haut = debut;
        else if (MotDeLigne(ligne) < motUTF8)
            bas = std::min(entree + ligne.size() + 1, texte.size());
        else
            haut = entree;
    }
    // The first line of the word, if it has any.
    if (!EntreeSuivante(texte, bas, texte.size(), ligne) || MotDeLigne(ligne) != motUTF8)
        return false;
    const std::size_t barre = ligne.rfind('|');
    return barre != std::string_view::npos &&
           detail::LisEntier(detail::SansBlancs(ligne.substr(barre + 1)), position, UINT64_MAX / 2) &&
           position < maTailleDonnees;
}

void Thesaurus::PlaceReperes() {
    const std::string_view texte(monIndex, maTailleIndex);
    // Blocks aligned in the address space, so that each lies within the span a page fault maps.
    const std::size_t decalage = reinterpret_cast<std::uintptr_t>(monIndex) % kTailleBloc;
    std::string_view ligne;
    for (std::size_t limite = kTailleBloc - decalage; limite < texte.size(); limite += kTailleBloc) {
        if (limite <= monDebutEntrees)
            continue;
        std::size_t debut = limite;
        while (debut < texte.size() && !EstFinDeLigne(texte[debut - 1]))
            ++debut;
        if (!EntreeSuivante(texte, debut, texte.size(), ligne))
            break;
        if (!mesReperes.empty() && mesReperes.back().position == debut)
            continue; // a line longer than a block
        const std::string_view mot = MotDeLigne(ligne);
        mesReperes.push_back({static_cast<std::uint32_t>(monPoolReperes.size()),
                              static_cast<std::uint32_t>(mot.size()), debut});
        monPoolReperes += mot;
    }
    mesReperes.shrink_to_fit();
    monPoolReperes.shrink_to_fit();
}

UniChaine Thesaurus::Decode(std::string_view octets) const {
    return monEstLatin1 ? UniChaine(octets.data(), UniChaine::kLatin1, static_cast<long>(octets.size()))
                        : UniChaine::DepuisUTF8(octets);
}

bool Thesaurus::LisSens(std::string_view motUTF8, std::uint64_t position, std::vector<SensSynonymes>* sens,
                        std::size_t& nombreSens) const {
    std::string tampon;
    // A count needs no more than the entry's lines: most entries fit in a kilobyte.
    std::size_t taille = sens ? 4096 : 1024;
    // Reads more until the entry's header and all its lines are in, or the limit is reached.
    while (true) {
        const std::uint64_t restant = maTailleDonnees - position;
        const std::size_t aLire = static_cast<std::size_t>(std::min<std::uint64_t>(taille, restant));
        tampon.resize(aLire);
        std::size_t lu = 0;
        while (lu < aLire) {
            const ssize_t n =
                ::pread(monDescripteur, tampon.data() + lu, aLire - lu, static_cast<off_t>(position + lu));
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
            if (monEstLatin1 ? detail::Latin1VersUTF8(motEntete) != motUTF8 : motEntete != motUTF8)
                return false;
            if (sens)
                sens->clear();
            std::uint64_t lus = 0;
            // A line counts only when its end is in the buffer (or the file ends).
            while (lus < nombre && lignes.Prochaine(ligne)) {
                const bool finDansTampon = ligne.data() + ligne.size() < tampon.data() + tampon.size();
                if (!finDansTampon && !toutLu)
                    break;
                ++lus;
                if (!sens)
                    continue;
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
                sens->push_back(std::move(s));
            }
            complet = lus == nombre;
        }
        if (complet) {
            nombreSens = static_cast<std::size_t>(nombre);
            return true;
        }
        if (toutLu || taille >= kTailleMaxEntree)
            return false;
        taille *= 4;
    }
}

std::vector<SensSynonymes> Thesaurus::DonneSynonymes(const UniChaine& mot) const {
    std::vector<SensSynonymes> sens;
    for (const UniChaine& forme : {mot, mot.Minuscules()}) {
        const std::string motUTF8 = forme.EnUTF8();
        std::uint64_t position = 0;
        std::size_t nombre = 0;
        if (Trouve(motUTF8, position) && LisSens(motUTF8, position, &sens, nombre))
            return sens;
        sens.clear();
    }
    return sens;
}

namespace {
constexpr std::size_t kNombresSensMemorises = 1 << 18;
} // namespace

std::size_t Thesaurus::DonneNombreSens(const UniChaine& mot) const {
    {
        std::lock_guard verrou(monMutexNombres);
        if (const auto it = mesNombresSens.find(mot.u16()); it != mesNombresSens.end())
            return it->second;
    }
    std::size_t trouve = 0;
    for (const UniChaine& forme : {mot, mot.Minuscules()}) {
        const std::string motUTF8 = forme.EnUTF8();
        std::uint64_t position = 0;
        std::size_t nombre = 0;
        if (Trouve(motUTF8, position) && LisSens(motUTF8, position, nullptr, nombre)) {
            trouve = nombre;
            break;
        }
    }
    std::lock_guard verrou(monMutexNombres);
    if (mesNombresSens.size() >= kNombresSensMemorises)
        mesNombresSens.clear(); // a bound on what a long session's texts leave
    mesNombresSens.try_emplace(mot.u16(), trouve);
    return trouve;
}

std::size_t Thesaurus::DonneMemoire() const {
    const auto tas = [](const std::string& s) {
        return s.capacity() > std::string().capacity() ? s.capacity() : 0;
    };
    return tas(monPoolMots) + mesEntrees.capacity() * sizeof(Entree) + tas(monPoolReperes) +
           mesReperes.capacity() * sizeof(Entree);
}

} // namespace lexivor
