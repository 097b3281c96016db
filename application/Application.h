#pragma once

// The application frame: start-up, settings, documents, requests and the modules around the corrector.
