#pragma once

// Our RTF reader and writer, for what a document's text holds (TexteRiche): font and colour tables,
// fonts, sizes, bold, italic, underline, colours, paragraphs with their alignment, tabs and line
// breaks, Unicode escapes (\uN with the \ucN count of fallback characters to skip), \'hh bytes in
// the document's code page, and attachments of RTFD as {\NeXTGraphic name} groups. Pictures, styles,
// headers and every other destination are skipped.
//
// The reader refuses malformed input with ErreurRTF (never a crash, never a read past the end): a
// file that does not begin with "{\rtf", a group left open at the end, a \binN longer than what
// remains, nesting deeper than kProfondeurMax, a bad \'hh escape, a control word or number too long.

#include "application/documents/TexteRiche.h"

#include "fondrel/Exceptions.h"

#include <string>
#include <string_view>

class ErreurRTF : public sdd::exceptions::ExceptionModuleQuillane {
public:
    // `position`: the byte offset where the reader stopped.
    ErreurRTF(const UniChaine& explication, std::size_t position);
    std::size_t DonnePosition() const { return maPosition; }

private:
    std::size_t maPosition;
};

namespace FormatRTF {

inline constexpr int kProfondeurMax = 128;

TexteRiche Lis(std::string_view rtf);
std::string Ecris(const TexteRiche& texte);

} // namespace FormatRTF
