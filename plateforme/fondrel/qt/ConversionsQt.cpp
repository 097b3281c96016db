/*
 * Converts strings and paths between the program's types and Qt's; both sides hold UTF-16, so
 * units are handed over without transcoding.
 */
#include "fondrel/qt/ConversionsQt.h"

#include "fondrel/Traduction.h"

QString VersQString(const UniChaine& s) {
    // The explicit length keeps a U+0000 inside the text from cutting it short.
    return QString(reinterpret_cast<const QChar*>(s.Donnees()), static_cast<qsizetype>(s.Longueur()));
}

UniChaine DepuisQString(const QString& s) {
    return UniChaine(std::u16string_view(reinterpret_cast<const char16_t*>(s.utf16()),
                                         static_cast<std::size_t>(s.size())));
}

QString VersQString(const UniChemin& chemin) { return VersQString(chemin.DonneChaine()); }

UniChemin DepuisQStringChemin(const QString& chemin) { return UniChemin(DepuisQString(chemin)); }

QString _TrQ(const char* texteFrancais, const char* contexte) {
    return VersQString(_Tr(texteFrancais, contexte));
}
