#pragma once

// The program's own URL schemes in its web views:
//   "quilpage"  the pages the program makes and the files they load, served by GestionnaireSchemaPages
//               ("quilpage://<folder>/<path>": relative addresses resolve in that folder);
//   "quildico"  the internal links of the generated pages, never loaded: the page view routes them;
//   "wikipedia" an encyclopaedia article inside the program: a link in the generated pages, and the
//               scheme the encyclopaedia's page loads in a web profile of its own, where its loader
//               serves it (illustrations-wikipedia/web).
// They must be known to the web engine before its first object is made: the module factory runs
// EnregistreSchemasInternes when it loads any web module, before anything of the module is created.

inline constexpr const char* kSchemaPages = "quilpage";
inline constexpr const char* kSchemaLiens = "quildico";
inline constexpr const char* kSchemaWikipedia = "wikipedia";

// Registers the three schemes once (later calls do nothing). Called too late, the engine refuses them
// with a warning and the pages cannot load.
void EnregistreSchemasInternes();
