#include "application/qt/LigneDeCommande.h"

std::optional<DemandeTestPerformance> DonneTestPerformance(const std::vector<std::string>& arguments) {
    if (arguments.size() <= 4 || arguments[1] != kArgTestPerformance || arguments[3] != kArgFichierSortie)
        return std::nullopt;
    return DemandeTestPerformance{arguments[2], arguments[4]};
}

bool DoitQuitterApresAction(const std::vector<std::string>& arguments) {
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == kArgQuitteApresAction)
            return true;
    }
    return false;
}
