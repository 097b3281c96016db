#pragma once

// The application core: the application object, its settings, the documents as modules see them, the
// module-window bases, codes, messages and identity, and the modules as the frame drives them
// (modules/). Every module links it; it links no module.
