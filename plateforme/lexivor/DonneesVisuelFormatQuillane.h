#pragma once

// The picture data of the illustrated dictionary. None is installed yet: PreteInstance answers null,
// and every page reads that as "no illustrations".

namespace visuel {

class DonneesVisuelFormatQuillane {
public:
    // The shared instance, or null when there is no picture data.
    static const DonneesVisuelFormatQuillane* PreteInstance() { return nullptr; }

    DonneesVisuelFormatQuillane(const DonneesVisuelFormatQuillane&) = delete;
    DonneesVisuelFormatQuillane& operator=(const DonneesVisuelFormatQuillane&) = delete;

private:
    DonneesVisuelFormatQuillane() = default;
};

} // namespace visuel
