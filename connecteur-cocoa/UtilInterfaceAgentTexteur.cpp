/*
 * Turns a text with style runs into one line of JSON and reads such a line back. Runs change form
 * on the way: the attributed text gives start and length, the message start and exclusive end.
 * Reading parses under strict settings, then decodes the text first, because its length bounds the
 * offsets of the runs. Failed checks end in Rejette, which gives them one exception type with an
 * explanation that names the faulty part.
 */
#include "connecteur-cocoa/UtilInterfaceAgentTexteur.h"

#include "fondrel/Base64.h"
#include "fondrel/Exceptions.h"

#include <json/json.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <string>

namespace UtilInterfaceAgentTexteur {

namespace {

using sdd::exceptions::ErreurDeserialisation;

constexpr const char* kCleNom = "Nom";
constexpr const char* kCleTexte = "Texte";
constexpr const char* kCleInfosStyle = "InfosStyle";
constexpr const char* kCleDebut = "Debut";
constexpr const char* kCleFin = "Fin";
constexpr const char* kCleStyle = "Style";

// Our messages nest three levels; anything deeper is not one of them.
constexpr int kProfondeurMax = 16;

[[noreturn]] void Rejette(const std::string& explication) {
    throw ErreurDeserialisation(UniChaine::DepuisUTF8("Message de texte stylé invalide : " + explication));
}

// An absent optional key and a key holding an empty string both give an empty text, so the caller
// can't tell them apart.
UniChaine LisChaineBase64(const Json::Value& racine, const char* cle, bool obligatoire) {
    if (!racine.isMember(cle)) {
        if (obligatoire)
            Rejette(std::string("la clé « ") + cle + " » manque.");
        return UniChaine();
    }
    const Json::Value& valeur = racine[cle];
    if (!valeur.isString())
        Rejette(std::string("« ") + cle + " » n'est pas une chaîne.");
    // The two pointers look into the JSON value's own storage, which outlives the decoding. The
    // length comes from their distance, not from a terminator, so a zero byte in the string
    // reaches the decoder instead of cutting the value short.
    const char* debut = nullptr;
    const char* fin = nullptr;
    valeur.getString(&debut, &fin);
    try {
        return DecodeDeBase64(std::string_view(debut, static_cast<std::size_t>(fin - debut)));
    } catch (const sdd::exceptions::Exception& e) {
        // The decoder doesn't know which key it was reading; the error is thrown again with the
        // key's name in front.
        Rejette(std::string("« ") + cle + " » n'est pas du Base64 (" + e.DonneExplication().EnUTF8() + ").");
    }
}

// A whole number written as such (not 1.0, not "1"), within [0, maximum].
std::int64_t LisEntier(const Json::Value& run, const char* cle, std::int64_t maximum,
                       Json::ArrayIndex indice) {
    const std::string ou = std::string("« ") + cle + " » du style " + std::to_string(indice);
    if (!run.isMember(cle))
        Rejette(ou + " manque.");
    const Json::Value& valeur = run[cle];
    // The stored type is compared because JsonCpp's isInt64() also accepts a real such as 1.0. An
    // integer too big for 64 bits is read by JsonCpp as a real, so it stops here too.
    if (valeur.type() != Json::intValue && valeur.type() != Json::uintValue)
        Rejette(ou + " n'est pas un entier.");
    // This must come before asUInt64(), which throws JsonCpp's own exception on a negative value
    // instead of ours.
    if (valeur.type() == Json::intValue && valeur.asInt64() < 0)
        Rejette(ou + " est négatif.");
    if (valeur.asUInt64() > static_cast<std::uint64_t>(maximum))
        Rejette(ou + " dépasse " + std::to_string(maximum) + ".");
    return static_cast<std::int64_t>(valeur.asUInt64());
}

Json::Value Analyse(const std::string& octets) {
    Json::CharReaderBuilder fabrique;
    fabrique["collectComments"] = false;
    fabrique["allowComments"] = true;
    // A strict root still admits an array, hence the isObject() test below: isMember() on an array
    // would fail inside JsonCpp.
    fabrique["strictRoot"] = true;
    fabrique["allowDroppedNullPlaceholders"] = false;
    fabrique["allowNumericKeys"] = false;
    fabrique["allowSingleQuotes"] = false;
    fabrique["stackLimit"] = kProfondeurMax;
    // Text after the object is an error, but white space is not, so the line feed that the writer
    // appends passes.
    fabrique["failIfExtra"] = true;
    // Otherwise a repeated key would silently keep its last value.
    fabrique["rejectDupKeys"] = true;
    fabrique["allowSpecialFloats"] = false;
    const std::unique_ptr<Json::CharReader> lecteur(fabrique.newCharReader());
    Json::Value racine;
    std::string erreurs;
    bool lu = false;
    try {
        lu = lecteur->parse(octets.data(), octets.data() + octets.size(), &racine, &erreurs);
    } catch (const std::exception& e) {
        // The reader throws when nesting goes past its limit.
        Rejette(std::string("JSON illisible (") + e.what() + ").");
    }
    if (!lu) {
        while (!erreurs.empty() && (erreurs.back() == '\n' || erreurs.back() == ' '))
            erreurs.pop_back();
        Rejette("JSON illisible (" + erreurs + ").");
    }
    if (!racine.isObject())
        Rejette("ce n'est pas un objet JSON.");
    return racine;
}

} // namespace

UniChaine EncodeEnBase64(const UniChaine& texte) {
    return UniChaine::DepuisUTF8(sdd::Base64::Encode(texte.EnUTF8()));
}

UniChaine DecodeDeBase64(std::string_view octets) {
    return UniChaine::DepuisUTF8(sdd::Base64::Decode(octets));
}

UniChaine CreeMessageChaineAvecAttributs(const sdd::ChaineNAvecAttributs& texte) {
    Json::Value racine(Json::objectValue);
    racine[kCleTexte] = EncodeEnBase64(texte.DonneTexte().EnUniChaine()).EnUTF8();
    const auto& attributs = texte.DonneAttributs();
    // No empty array is written: a text without runs has no "InfosStyle" key, which the reader
    // takes as no runs.
    if (!attributs.empty()) {
        Json::Value infos(Json::arrayValue);
        for (const auto& attribut : attributs) {
            Json::Value run(Json::objectValue);
            run[kCleDebut] = static_cast<Json::Int64>(attribut.debut);
            // A run at 2 of length 3 is written as Debut 2, Fin 5; the reader gets the length back
            // as 5 - 2 = 3.
            run[kCleFin] = static_cast<Json::Int64>(attribut.debut + attribut.longueur);
            // Passing through 16 unsigned bits keeps the number within the 0 to 0xFFFF that the
            // reader accepts.
            run[kCleStyle] = static_cast<Json::UInt>(static_cast<std::uint16_t>(attribut.style));
            infos.append(std::move(run));
        }
        racine[kCleInfosStyle] = std::move(infos);
    }
    Json::StreamWriterBuilder fabrique;
    // Without indentation the JSON has no line breaks, so the line feed added at the end is what
    // closes the message.
    fabrique["indentation"] = "";
    fabrique["emitUTF8"] = true;
    return UniChaine::DepuisUTF8(Json::writeString(fabrique, racine) + "\n");
}

sdd::ChaineNAvecAttributs LisMessageChaineAvecAttributs(const UniChaine& message, UniChaine& nom) {
    if (message.EstVide())
        return sdd::ChaineNAvecAttributs();
    const Json::Value racine = Analyse(message.EnUTF8());

    UniChaine nomLu = LisChaineBase64(racine, kCleNom, false);
    sdd::ChaineNAvecAttributs resultat(
        sdd::ChaineN::DepuisUniChaine(LisChaineBase64(racine, kCleTexte, true), UniChaine::kUTF8));
    // Taken from the rebuilt text, not from the Base64, so it is in the same unit as the offsets.
    const std::int64_t longueur = resultat.Longueur();

    if (racine.isMember(kCleInfosStyle)) {
        const Json::Value& infos = racine[kCleInfosStyle];
        if (!infos.isArray())
            Rejette("« InfosStyle » n'est pas un tableau.");
        for (Json::ArrayIndex i = 0; i < infos.size(); ++i) {
            const Json::Value& run = infos[i];
            if (!run.isObject())
                Rejette("le style " + std::to_string(i) + " n'est pas un objet.");
            // The limit itself is allowed: in a text of length 5, Fin 5 reaches the end and 6 is
            // refused. Debut may also be 5, which leaves room for an empty run.
            const std::int64_t debut = LisEntier(run, kCleDebut, longueur, i);
            const std::int64_t fin = LisEntier(run, kCleFin, longueur, i);
            const std::int64_t style = LisEntier(run, kCleStyle, 0xFFFF, i);
            // Both offsets can be in range and still be reversed: Debut 4 with Fin 2 would give a
            // length of -2. Equal offsets pass as length 0.
            if (fin < debut)
                Rejette("le style " + std::to_string(i) + " finit avant de commencer.");
            resultat.AjouteAttribut(static_cast<long>(debut), static_cast<long>(fin - debut),
                                    static_cast<std::uint32_t>(style));
        }
    }
    // Assigned after the last check, so a rejected message leaves the caller's name as it was.
    nom = std::move(nomLu);
    return resultat;
}

} // namespace UtilInterfaceAgentTexteur
