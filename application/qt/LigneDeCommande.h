#pragma once

// The program's command line. Argument 0 is the program; the performance run is recognised only in
// its one form: -TestDePerformance <entrée> -FichierSortie <sortie>, from argument 1 on.

#include <optional>
#include <string>
#include <vector>

struct DemandeTestPerformance {
    std::string entree;
    std::string sortie;
    friend bool operator==(const DemandeTestPerformance&, const DemandeTestPerformance&) = default;
};

inline constexpr const char* kArgTestPerformance = "-TestDePerformance";
inline constexpr const char* kArgFichierSortie = "-FichierSortie";
inline constexpr const char* kArgQuitteApresAction = "-QuitteApresAction";

// The performance run asked for, or nothing when the arguments are too few or out of place.
std::optional<DemandeTestPerformance> DonneTestPerformance(const std::vector<std::string>& arguments);
// Some argument after the program is -QuitteApresAction.
bool DoitQuitterApresAction(const std::vector<std::string>& arguments);
