#pragma once

// Registers the details panels that show web pages (the statistics panels).
void EnregistrePanneauxWeb();
