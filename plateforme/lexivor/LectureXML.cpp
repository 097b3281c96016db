/*
 * Parses a block of bytes as UTF-8 XML in one libxml2 context and hands back the tree, or turns
 * the context's last error into a short message.
 */
#include "lexivor/LectureXML.h"

#include <libxml/parser.h>

#include <algorithm>
#include <climits>
#include <new>

namespace lexivor {

xmlDocPtr LisDocumentXML(std::string_view octets, std::string& explication) {
    explication.clear();
    xmlParserCtxtPtr contexte = xmlNewParserCtxt();
    if (!contexte)
        throw std::bad_alloc();
    // libxml2 takes the length as an int, so a size above INT_MAX is capped rather than left to
    // wrap.
    xmlDocPtr doc = xmlCtxtReadMemory(contexte, octets.data(), static_cast<int>(std::min<std::size_t>(octets.size(), INT_MAX)),
                                      nullptr, "UTF-8", XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc || !contexte->wellFormed) {
        if (const xmlError* e = xmlCtxtGetLastError(contexte)) {
            explication = "ligne " + std::to_string(e->line);
            if (e->message) {
                std::string m(e->message);
                while (!m.empty() && (m.back() == '\n' || m.back() == ' '))
                    m.pop_back();
                explication += " : " + m;
            }
        }
        if (doc)
            xmlFreeDoc(doc);
        doc = nullptr;
    }
    // Freed last: the error read above belongs to the context, while the document outlives it.
    xmlFreeParserCtxt(contexte);
    return doc;
}

} // namespace lexivor
