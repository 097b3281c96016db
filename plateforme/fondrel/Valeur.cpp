/*
 * Builds, reads and changes property-list values held in a variant, and turns them to and from
 * JSON text. The checked accessors test the variant's current alternative and throw through one
 * helper, while the lookups answer null instead; dotted paths are split into keys and walked one
 * dictionary at a time. Writing goes through a recursive conversion to a jsoncpp tree. Reading
 * makes three passes over the same text: a nesting check, jsoncpp's strict parse, then a
 * conversion that uses the parser's offsets into that text to place its own errors.
 */
#include "fondrel/Valeur.h"

#include "fondrel/Base64.h"

#include <json/json.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <ostream>
#include <sstream>

namespace sdd {

namespace exceptions {
// The place is left out of the message when ligne is 0: ("JSON", 3, 7, "x") gives "JSON invalide
// (ligne 3, colonne 7) : x", and ("JSON", 0, 0, "x") gives "JSON invalide : x".
ErreurSyntaxe::ErreurSyntaxe(const char* format, int ligne, int colonne, const std::string& detail)
    : ErreurDeserialisation(UniChaine::DepuisUTF8(
          std::string(format) + " invalide" +
          (ligne > 0 ? " (ligne " + std::to_string(ligne) + ", colonne " + std::to_string(colonne) + ")"
                     : "") +
          " : " + detail)),
      maLigne(ligne), maColonne(colonne) {}
} // namespace exceptions

using exceptions::ErreurSyntaxe;
using exceptions::ErreurTypeValeur;

namespace {

// Shared by VersJson and Convertis, which must agree on it: with another key, bytes in JSON
// already written would read back as an ordinary dictionary.
const char kCleOctets[] = "$octets";

// Being noreturn lets the accessors end on this call without a return statement.
[[noreturn]] void LanceMauvaisType(Valeur::eType attendu, Valeur::eType trouve) {
    throw ErreurTypeValeur(UniChaine::DepuisUTF8(std::string("valeur de type ") + NomType(trouve) +
                                                 " lue comme " + NomType(attendu)));
}

// Splits "a.b.c" into its components (an empty path has none).
std::vector<UniChaine> Composants(std::string_view chemin) {
    std::vector<UniChaine> composants;
    // Without this test the loop would yield one empty component, and "" would look up an empty
    // key instead of meaning the value itself.
    if (chemin.empty())
        return composants;
    std::size_t debut = 0;
    for (;;) {
        std::size_t point = chemin.find('.', debut);
        // On the last component point is npos, so the length is huge and substr cuts it at the end
        // of the text. Empty components are kept: "a..b" gives "a", "" and "b". A key that itself
        // contains a dot cannot be reached by a path.
        composants.push_back(UniChaine::DepuisUTF8(chemin.substr(debut, point - debut)));
        if (point == std::string_view::npos)
            break;
        debut = point + 1;
    }
    return composants;
}

} // namespace

const char* NomType(Valeur::eType type) {
    switch (type) {
    case Valeur::kNul:
        return "nul";
    case Valeur::kBooleen:
        return "booleen";
    case Valeur::kEntier:
        return "entier";
    case Valeur::kReel:
        return "reel";
    case Valeur::kChaine:
        return "chaine";
    case Valeur::kOctets:
        return "octets";
    case Valeur::kTableau:
        return "tableau";
    case Valeur::kDictionnaire:
        return "dictionnaire";
    }
    // Reached only by a number outside the enumeration. With no default case, compilers can warn
    // when a new type is not handled above.
    return "?";
}

// ---- Accessors ----------------------------------------------------------------------------------

bool Valeur::DonneBooleen() const {
    if (auto* b = std::get_if<bool>(&maDonnee))
        return *b;
    LanceMauvaisType(kBooleen, DonneType());
}

// A real is refused even when it is whole, whereas DonneReel accepts an integer.
std::int64_t Valeur::DonneEntier() const {
    if (auto* n = std::get_if<std::int64_t>(&maDonnee))
        return *n;
    LanceMauvaisType(kEntier, DonneType());
}

double Valeur::DonneReel() const {
    if (auto* x = std::get_if<double>(&maDonnee))
        return *x;
    // The widening is exact up to 2^53 in magnitude; beyond that the nearest double is returned,
    // so 9007199254740993 reads as 9007199254740992.
    if (auto* n = std::get_if<std::int64_t>(&maDonnee))
        return static_cast<double>(*n);
    LanceMauvaisType(kReel, DonneType());
}

const UniChaine& Valeur::DonneChaine() const {
    if (auto* s = std::get_if<UniChaine>(&maDonnee))
        return *s;
    LanceMauvaisType(kChaine, DonneType());
}

const Valeur::Octets& Valeur::DonneOctets() const {
    if (auto* o = std::get_if<Octets>(&maDonnee))
        return *o;
    LanceMauvaisType(kOctets, DonneType());
}

const Valeur::Tableau& Valeur::DonneTableau() const {
    if (auto* t = std::get_if<Tableau>(&maDonnee))
        return *t;
    LanceMauvaisType(kTableau, DonneType());
}

// The reference points into the variant: it dangles once this value is given another type, as
// MetsAuChemin may do to a value on its way.
Valeur::Tableau& Valeur::DonneTableau() {
    if (auto* t = std::get_if<Tableau>(&maDonnee))
        return *t;
    LanceMauvaisType(kTableau, DonneType());
}

const Valeur::Dictionnaire& Valeur::DonneDictionnaire() const {
    if (auto* d = std::get_if<Dictionnaire>(&maDonnee))
        return *d;
    LanceMauvaisType(kDictionnaire, DonneType());
}

Valeur::Dictionnaire& Valeur::DonneDictionnaire() {
    if (auto* d = std::get_if<Dictionnaire>(&maDonnee))
        return *d;
    LanceMauvaisType(kDictionnaire, DonneType());
}

// DonneType is the variant's own index, so in each case std::get finds the alternative it asks for
// and does not throw.
std::size_t Valeur::Taille() const {
    switch (DonneType()) {
    case kOctets:
        return std::get<Octets>(maDonnee).size();
    case kTableau:
        return std::get<Tableau>(maDonnee).size();
    case kDictionnaire:
        return std::get<Dictionnaire>(maDonnee).size();
    default:
        return 0;
    }
}

// ---- Dictionaries ---------------------------------------------------------------------------------

const Valeur* Valeur::Cherche(const UniChaine& cle) const {
    auto* d = std::get_if<Dictionnaire>(&maDonnee);
    if (!d)
        return nullptr;
    // The pointer returned aims at the map's own node: adding other keys leaves it valid, removing
    // this entry or replacing the dictionary does not.
    auto it = d->find(cle);
    return it == d->end() ? nullptr : &it->second;
}

// The const_cast is sound because this overload is only called on a non-const value; the search
// itself stays in one place.
Valeur* Valeur::Cherche(const UniChaine& cle) {
    return const_cast<Valeur*>(static_cast<const Valeur*>(this)->Cherche(cle));
}

const Valeur* Valeur::Chemin(std::string_view cheminUTF8) const {
    const Valeur* courante = this;
    for (const UniChaine& composant : Composants(cheminUTF8)) {
        // Cherche gives null for an array as well, so a path cannot index into one: "a.0" finds
        // nothing when "a" holds an array.
        courante = courante->Cherche(composant);
        if (!courante)
            return nullptr;
    }
    return courante;
}

Valeur* Valeur::Chemin(std::string_view cheminUTF8) {
    return const_cast<Valeur*>(static_cast<const Valeur*>(this)->Chemin(cheminUTF8));
}

// The new value is taken by copy or move, so it stays intact even when it was copied from a part
// of this tree that the walk then discards. An empty path replaces this whole value.
void Valeur::MetsAuChemin(std::string_view cheminUTF8, Valeur valeur) {
    Valeur* courante = this;
    for (const UniChaine& composant : Composants(cheminUTF8)) {
        // Whatever the value on the way held is lost here, a text or an array included.
        if (!courante->EstDictionnaire())
            courante->maDonnee = Dictionnaire();
        // A missing key is inserted as null, and the next turn makes it a dictionary: storing 1 at
        // "a.b" in a null value gives {"a":{"b":1}}.
        courante = &std::get<Dictionnaire>(courante->maDonnee)[composant];
    }
    *courante = std::move(valeur);
}

Valeur& Valeur::operator[](const UniChaine& cle) {
    if (EstNul())
        maDonnee = Dictionnaire();
    // DonneDictionnaire does the type check, so a text or an array throws rather than being
    // replaced, unlike in MetsAuChemin.
    return DonneDictionnaire()[cle];
}

// False both when the key is absent and when this value is not a dictionary.
bool Valeur::Retire(const UniChaine& cle) {
    auto* d = std::get_if<Dictionnaire>(&maDonnee);
    return d && d->erase(cle) > 0;
}

// {"a":{"x":1},"b":2} completed by {"a":{"x":9,"y":3},"b":{"z":0},"c":4} gives
// {"a":{"x":1,"y":3},"b":2,"c":4}. An entry that is present but null counts as present, so it
// hides the other side's entry.
Valeur Valeur::FusionneAvec(const Valeur& autre) const {
    if (!EstDictionnaire() || !autre.EstDictionnaire())
        return *this;
    Valeur resultat = *this;
    Dictionnaire& d = std::get<Dictionnaire>(resultat.maDonnee);
    for (const auto& [cle, valeurAutre] : autre.DonneDictionnaire()) {
        auto it = d.find(cle);
        if (it == d.end())
            d.emplace(cle, valeurAutre);
        else if (it->second.EstDictionnaire() && valeurAutre.EstDictionnaire())
            it->second = it->second.FusionneAvec(valeurAutre);
    }
    return resultat;
}

// ---- Arrays ---------------------------------------------------------------------------------------

void Valeur::Ajoute(Valeur element) {
    if (EstNul())
        maDonnee = Tableau();
    // The element is a parameter by value, so appending a copy of one of this array's own elements
    // survives the reallocation that push_back may do.
    DonneTableau().push_back(std::move(element));
}

const Valeur& Valeur::DonneElement(std::size_t index) const {
    const Tableau& t = DonneTableau();
    // Tested before the access because operator[] on a vector checks nothing. For an empty array
    // the bounds reported are 0 and -1.
    if (index >= t.size())
        exceptions::LanceIndexHorsBorne(static_cast<long>(index), 0, static_cast<long>(t.size()) - 1);
    return t[index];
}

// ---- JSON -----------------------------------------------------------------------------------------

namespace {

// Recurses through arrays and dictionaries, building a separate jsoncpp tree; the source value is
// left untouched.
Json::Value VersJson(const Valeur& v) {
    switch (v.DonneType()) {
    case Valeur::kNul:
        return Json::Value(Json::nullValue);
    case Valeur::kBooleen:
        return Json::Value(v.DonneBooleen());
    case Valeur::kEntier:
        return Json::Value(static_cast<Json::Int64>(v.DonneEntier()));
    case Valeur::kReel: {
        double x = v.DonneReel();
        return std::isfinite(x) ? Json::Value(x) : Json::Value(Json::nullValue);
    }
    case Valeur::kChaine:
        return Json::Value(v.DonneChaine().EnUTF8());
    case Valeur::kOctets: {
        const Valeur::Octets& o = v.DonneOctets();
        Json::Value objet(Json::objectValue);
        objet[kCleOctets] = Base64::Encode(o.data(), o.size());
        return objet;
    }
    case Valeur::kTableau: {
        Json::Value tableau(Json::arrayValue);
        for (const Valeur& element : v.DonneTableau())
            tableau.append(VersJson(element));
        return tableau;
    }
    case Valeur::kDictionnaire: {
        Json::Value objet(Json::objectValue);
        for (const auto& [cle, element] : v.DonneDictionnaire())
            objet[cle.EnUTF8()] = VersJson(element);
        return objet;
    }
    }
    return Json::Value();
}

// Keeps a view of the source text because jsoncpp's nodes carry only byte offsets. The text must
// outlive the reader and be the very one given to the parser, or the places and tokens computed
// here would be wrong.
class LecteurJson {
public:
    explicit LecteurJson(std::string_view texte) : monTexte(texte) {}

    [[noreturn]] void LanceA(std::ptrdiff_t decalage, const std::string& detail) const {
        int ligne = 1, colonne = 1;
        // An offset before the text counts as its start, one beyond it as its end, so the loop
        // stays within the view.
        std::size_t fin = std::min<std::size_t>(
            static_cast<std::size_t>(std::max<std::ptrdiff_t>(decalage, 0)), monTexte.size());
        for (std::size_t i = 0; i < fin; ++i) {
            if (monTexte[i] == '\n') {
                ++ligne;
                colonne = 1;
            } else {
                ++colonne;
            }
        }
        throw ErreurSyntaxe("JSON", ligne, colonne, detail);
    }

    // Before the parser, whose own depth guard does not say where: the nesting outside strings.
    void VerifieProfondeur() const {
        int profondeur = 0;
        bool dansChaine = false, echappe = false;
        for (std::size_t i = 0; i < monTexte.size(); ++i) {
            char c = monTexte[i];
            if (dansChaine) {
                // The character after a backslash is skipped whatever it is: \" does not close the
                // string, but in \\" the second backslash is the skipped one and the quote does
                // close it.
                if (echappe)
                    echappe = false;
                else if (c == '\\')
                    echappe = true;
                else if (c == '"')
                    dansChaine = false;
            } else if (c == '"') {
                dansChaine = true;
            } else if (c == '[' || c == '{') {
                // 200 open brackets pass; the 201st throws, with its own position.
                if (++profondeur > Valeur::kProfondeurMax)
                    LanceA(static_cast<std::ptrdiff_t>(i),
                           "imbrication de plus de " + std::to_string(Valeur::kProfondeurMax) + " niveaux");
            } else if (c == ']' || c == '}') {
                // Surplus closing brackets can take the count below zero; matching the pairs is
                // left to the parser.
                --profondeur;
            }
        }
    }

    // Recursion is bounded because VerifieProfondeur has already run on the text. Errors found
    // here come after a successful parse, so their place is worked out from the node's offsets.
    Valeur Convertis(const Json::Value& j) const {
        switch (j.type()) {
        case Json::nullValue:
            return Valeur();
        case Json::booleanValue:
            return Valeur(j.asBool());
        case Json::intValue:
            return Valeur(static_cast<std::int64_t>(j.asInt64()));
        case Json::uintValue:
            // 9223372036854775807 still fits and is accepted; 9223372036854775808 is refused
            // instead of wrapping to a negative number.
            if (!j.isInt64())
                LanceA(j.getOffsetStart(), "entier hors des limites de 64 bits signés");
            return Valeur(static_cast<std::int64_t>(j.asInt64()));
        case Json::realValue: {
            // The parser turns an integer too large for 64 bits into a real: tell them apart by the text.
            std::string_view jeton = Jeton(j);
            // 1e3 has an exponent and stays a real; 18446744073709551616 has neither point nor
            // exponent and is refused rather than silently losing digits.
            if (jeton.find_first_of(".eE") == std::string_view::npos)
                LanceA(j.getOffsetStart(), "entier hors des limites de 64 bits signés");
            return Valeur(j.asDouble());
        }
        case Json::stringValue:
            return Valeur(UniChaine::DepuisUTF8(j.asString()));
        case Json::arrayValue: {
            Valeur::Tableau tableau;
            tableau.reserve(j.size());
            for (const Json::Value& element : j)
                tableau.push_back(Convertis(element));
            return Valeur(std::move(tableau));
        }
        case Json::objectValue: {
            // All three conditions matter: a second member, or a value that is not a text, leaves
            // the object an ordinary dictionary.
            if (j.size() == 1 && j.isMember(kCleOctets) && j[kCleOctets].isString()) {
                const Json::Value& texte = j[kCleOctets];
                try {
                    std::string octets = Base64::Decode(texte.asString());
                    return Valeur(Valeur::Octets(octets.begin(), octets.end()));
                } catch (const exceptions::ErreurDeserialisation& e) {
                    // Rethrown as a syntax error so that the caller gets the place of the faulty
                    // text, which the base64 decoder does not know.
                    LanceA(texte.getOffsetStart(),
                           "octets mal codés en base64 : " + e.DonneExplication().EnUTF8());
                }
            }
            Valeur::Dictionnaire dictionnaire;
            // Of two equal keys emplace would keep the first without a word; strictMode makes the
            // parser refuse duplicates before this point.
            for (auto it = j.begin(); it != j.end(); ++it)
                dictionnaire.emplace(UniChaine::DepuisUTF8(it.name()), Convertis(*it));
            return Valeur(std::move(dictionnaire));
        }
        }
        return Valeur();
    }

private:
    std::string_view Jeton(const Json::Value& j) const {
        auto debut = static_cast<std::size_t>(j.getOffsetStart());
        auto fin = static_cast<std::size_t>(j.getOffsetLimit());
        // A negative offset becomes a huge number once cast, so this test catches it too and
        // substr cannot throw.
        if (debut > fin || fin > monTexte.size())
            return {};
        return monTexte.substr(debut, fin - debut);
    }

    std::string_view monTexte;
};

} // namespace

std::string Valeur::EnJSON(bool indente) const {
    Json::StreamWriterBuilder constructeur;
    constructeur["indentation"] = indente ? "  " : "";
    constructeur["emitUTF8"] = true;
    // 17 significant digits are enough for a double to read back as the same value.
    constructeur["precision"] = 17;
    constructeur["commentStyle"] = "None";
    std::string texte = Json::writeString(constructeur, VersJson(*this));
    if (indente)
        texte += '\n';
    return texte;
}

// The order matters: the nesting check must precede the parse to report a place, and Convertis
// needs the offsets that the parse leaves in the tree.
Valeur Valeur::DepuisJSON(std::string_view texte) {
    LecteurJson lecteur(texte);
    lecteur.VerifieProfondeur();

    Json::CharReaderBuilder constructeur;
    Json::CharReaderBuilder::strictMode(&constructeur.settings_);
    constructeur["strictRoot"] = false; // any value at the top, not only an object or array
    // Set above kProfondeurMax so that VerifieProfondeur refuses first, with a line and column;
    // the parser's own guard throws without either.
    constructeur["stackLimit"] = kProfondeurMax + 10;
    std::unique_ptr<Json::CharReader> analyseur(constructeur.newCharReader());

    Json::Value racine;
    std::string erreurs;
    bool reussi = false;
    try {
        reussi = analyseur->parse(texte.data(), texte.data() + texte.size(), &racine, &erreurs);
    } catch (const Json::Exception& e) {
        // The exception carries no usable position, hence the zeros, which keep the place out of
        // the message.
        throw ErreurSyntaxe("JSON", 0, 0, e.what());
    }
    if (!reussi) {
        // "* Line L, Column C\n  message\n"
        int ligne = 0, colonne = 0;
        // If the text does not match the pattern, both numbers stay 0 and the error is raised
        // without a place.
        std::sscanf(erreurs.c_str(), "* Line %d, Column %d", &ligne, &colonne);
        std::string detail = erreurs;
        // Drops the line holding the position, then the indentation, and keeps only the first
        // message: later ones are often consequences of the first.
        if (auto saut = erreurs.find('\n'); saut != std::string::npos) {
            detail = erreurs.substr(saut + 1);
            detail.erase(0, detail.find_first_not_of(' '));
            detail = detail.substr(0, detail.find('\n'));
        }
        throw ErreurSyntaxe("JSON", ligne, colonne, detail);
    }
    return lecteur.Convertis(racine);
}

std::ostream& operator<<(std::ostream& flux, const Valeur& valeur) {
    return flux << valeur.EnJSON(false);
}

} // namespace sdd
