// Reading a 1 MB RTF whose accented letters are \'hh escapes, the way word processors write French:
// runs in the document's code page (Windows Latin 1) and, now and then, in a Mac OS Roman font.

#include "application/documents/EncodagesTexte.h"
#include "application/documents/FormatRTF.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// The text with every byte above 0x7F written \'hh, in `encodage`.
std::string Echappe(std::u16string_view texte, EncodageTexte encodage) {
    const std::string octets = EncodeTexte(texte, encodage).value();
    std::string rtf;
    for (char c : octets) {
        const auto o = static_cast<unsigned char>(c);
        if (o < 0x80) {
            rtf += c;
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\'%02x", o);
            rtf += hex;
        }
    }
    return rtf;
}

const std::string& RTFAccentue() {
    static const std::string rtf = [] {
        const std::u16string phrase =
            u"Lorsque l’élève eut achevé sa rédaction, il la relut à voix basse : « Ça ne va pas », "
            u"murmura-t-il. Le cœur serré, il reprit chaque phrase, corrigea les accords et les "
            u"participes passés. Où était passée l’idée première ? Même l’été dernier, à Noël ou à "
            u"Pâques, ces fautes-là revenaient toujours.";
        const std::string windows = Echappe(phrase, EncodageTexte::WindowsLatin1);
        const std::string mac = Echappe(u"Déjà vu, déjà lu : « été » à Paris.", EncodageTexte::MacRoman);
        std::string r = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman Times;}"
                        "{\\f1\\fcharset77 Geneva;}}\n";
        while (r.size() < 1024 * 1024)
            r += "\\pard\\plain " + windows + " {\\f1 " + mac + "} {\\b gras \\'e0 c\\'f4t\\'e9}\\par\n";
        r += "}";
        return r;
    }();
    return rtf;
}

void BM_LisRTFAccentue(benchmark::State& etat) {
    const std::string& rtf = RTFAccentue();
    for (auto _ : etat) {
        TexteRiche texte = FormatRTF::Lis(rtf);
        benchmark::DoNotOptimize(texte);
    }
    etat.SetBytesProcessed(static_cast<int64_t>(etat.iterations() * rtf.size()));
}
BENCHMARK(BM_LisRTFAccentue)->Unit(benchmark::kMillisecond);

} // namespace
