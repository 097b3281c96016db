#pragma once

// Reading the engine's XML data files with libxml2. The files are outside input: no network, no
// entity expanded, no error text printed on our output. Internal to the engine.

#include <libxml/tree.h>

#include <string>
#include <string_view>

namespace lexivor {

// The document of the bytes, for xmlFreeDoc; null when they are not well-formed XML, `explication`
// then saying where and why ("ligne 4 : …", empty when libxml2 says nothing).
xmlDocPtr LisDocumentXML(std::string_view octets, std::string& explication);

} // namespace lexivor
