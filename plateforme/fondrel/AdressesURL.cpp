/*
 * Checks a URL's characters, its scheme and the start of what follows, then hands it to xdg-open.
 * LanceUnURL runs nothing unless EstURLAutorisee has accepted the text.
 */
#include "fondrel/AdressesURL.h"

#include "fondrel/Processus.h"

#include <string>

namespace sdd {

bool EstURLAutorisee(const UniChaine& url) {
    const std::u16string_view u = url.Vue();
    // The limit counts UTF-16 units, not bytes.
    if (u.empty() || u.size() > 32768)
        return false;
    for (char16_t c : u) {
        bool controle = c <= 0x20 || (c >= 0x7F && c <= 0xA0);
        bool espace = c == 0x1680 || (c >= 0x2000 && c <= 0x200B) || c == 0x2028 || c == 0x2029 ||
                      c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
        if (controle || espace)
            return false;
    }
    std::size_t deuxPoints = u.find(u':');
    if (deuxPoints == std::u16string_view::npos || deuxPoints == 0)
        return false;
    std::string schema;
    for (std::size_t i = 0; i < deuxPoints; ++i) {
        char16_t c = u[i];
        bool lettre = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        bool autre = (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.';
        // A scheme starts with a letter, so the accepted text cannot begin with a dash and be read
        // by xdg-open as an option.
        if (!lettre && !(i > 0 && autre))
            return false;
        schema += static_cast<char>(c >= u'A' && c <= u'Z' ? c - u'A' + u'a' : c);
    }
    std::u16string_view reste = u.substr(deuxPoints + 1);
    if (schema == "http" || schema == "https")
        return reste.size() > 2 && reste.substr(0, 2) == u"//" && reste[2] != u'/';
    if (schema == "mailto")
        return !reste.empty();
    if (schema == "file")
        return !reste.empty() && reste[0] == u'/';
    return false;
}

} // namespace sdd

bool LanceUnURL(const UniChaine& url) {
    if (!sdd::EstURLAutorisee(url))
        return false;
    return sdd::LanceProcessus({"xdg-open", url.EnUTF8()}, false) == 0;
}
