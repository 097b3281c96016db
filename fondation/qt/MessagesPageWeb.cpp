/*
 * Turns a message map from a page into a MessagePageWeb, or into nothing when its form is not
 * exactly the expected one. The "genre" text selects a branch, which checks the whole map with
 * AExactement before it reads a field, so the conversions that follow work on values of known
 * type. Coordinates are read once at the end for the kinds that carry them. No state is kept
 * between messages.
 */
#include "fondation/qt/MessagesPageWeb.h"

#include <QSet>

#include <cmath>

namespace {

enum class eType { kTexte, kNombre, kEntier, kBooleen };

struct Champ {
    const char* nom;
    eType type;
};

// Tests the type the variant really holds rather than whether it converts: the text "12" would
// convert to a number but is refused as one.
bool EstDuType(const QVariant& valeur, eType type) {
    switch (type) {
    case eType::kTexte:
        return valeur.typeId() == QMetaType::QString;
    case eType::kBooleen:
        return valeur.typeId() == QMetaType::Bool;
    case eType::kNombre:
    case eType::kEntier: {
        bool ok = false;
        const double d = valeur.toDouble(&ok);
        const bool nombre = valeur.typeId() == QMetaType::Double || valeur.typeId() == QMetaType::Int ||
                            valeur.typeId() == QMetaType::LongLong;
        // A whole number may arrive as a double, so kEntier looks at the value: 3.0 passes, 3.5
        // does not. NaN and the infinities are refused for both number types.
        return nombre && ok && std::isfinite(d) && (type == eType::kNombre || d == std::floor(d));
    }
    }
    return false;
}

// Exactly "genre" and these fields, each of its type.
bool AExactement(const QVariantMap& message, std::initializer_list<Champ> champs) {
    // The extra one is "genre". With the count fixed and every listed field found below, there is
    // no room for an unknown field: a "selection" message must have exactly two entries.
    if (message.size() != static_cast<qsizetype>(champs.size()) + 1)
        return false;
    for (const Champ& champ : champs) {
        const auto valeur = message.constFind(QLatin1String(champ.nom));
        if (valeur == message.constEnd() || !EstDuType(*valeur, champ.type))
            return false;
    }
    return true;
}

} // namespace

std::optional<MessagePageWeb> LisMessagePageWeb(const QVariantMap& message) {
    const QString genre = message.value(QStringLiteral("genre")).toString();
    // Fields that the kind does not carry keep their default values.
    MessagePageWeb lu;
    auto n = [&](const char* nom) { return message.value(QLatin1String(nom)).toDouble(); };
    if (genre == QLatin1String("selection")) {
        if (!AExactement(message, {{"texte", eType::kTexte}}))
            return std::nullopt;
        lu.genre = MessagePageWeb::kSelection;
        lu.texte = message.value(QStringLiteral("texte")).toString();
    } else if (genre == QLatin1String("souris")) {
        if (!AExactement(message, {{"x", eType::kNombre}, {"y", eType::kNombre}}))
            return std::nullopt;
        lu.genre = MessagePageWeb::kSouris;
    } else if (genre == QLatin1String("clic")) {
        if (!AExactement(message, {{"x", eType::kNombre}, {"y", eType::kNombre}, {"nombre", eType::kEntier},
                                   {"alt", eType::kBooleen}, {"bouton", eType::kEntier}, {"sequence", eType::kEntier}}))
            return std::nullopt;
        lu.genre = MessagePageWeb::kClic;
        lu.nombre = static_cast<int>(n("nombre"));
        lu.alt = message.value(QStringLiteral("alt")).toBool();
        lu.bouton = static_cast<int>(n("bouton"));
        lu.sequence = static_cast<qint64>(n("sequence"));
    } else if (genre == QLatin1String("menu")) {
        if (!AExactement(message, {{"x", eType::kNombre}, {"y", eType::kNombre}, {"lien", eType::kTexte}}))
            return std::nullopt;
        lu.genre = MessagePageWeb::kMenuContextuel;
        lu.lien = message.value(QStringLiteral("lien")).toString();
    } else if (genre == QLatin1String("lien")) {
        if (!AExactement(message, {{"href", eType::kTexte}, {"sequence", eType::kEntier}}))
            return std::nullopt;
        // The address comes as "href" here and as "lien" in a "menu" message; both end up in
        // lu.lien.
        lu.genre = MessagePageWeb::kLien;
        lu.lien = message.value(QStringLiteral("href")).toString();
        lu.sequence = static_cast<qint64>(n("sequence"));
    } else {
        return std::nullopt;
    }
    // Testing "x" alone is enough: the kinds that accept it also require "y", and the others have
    // already refused a message with such an extra field.
    if (message.contains(QStringLiteral("x"))) {
        lu.x = n("x");
        lu.y = n("y");
    }
    return lu;
}
