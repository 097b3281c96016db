#pragma once

// The corrector's commands: one bit each of a 64-bit mask. The controller works out which are
// available after every change of selection, bubble, sentence or prism and hands the mask to its
// window; whatever the user invokes (a button, a menu entry, a key) comes back as one of these bits.
// Bits 0x10000000 and 0x20000000 are not used.

#include <cstdint>

// Qualifiers of a verb: this case, these cases, the identical cases.
inline constexpr std::uint64_t CmdCeCas = 0x1;
inline constexpr std::uint64_t CmdPlusieursCas = 0x2;
inline constexpr std::uint64_t CmdCasIdentiques = 0x4;
// Verbs on detections.
inline constexpr std::uint64_t CmdCorriger = 0x8;
inline constexpr std::uint64_t CmdModifierMot = 0x10;
inline constexpr std::uint64_t CmdRetablir = 0x20;
inline constexpr std::uint64_t CmdIgnorer = 0x40;
inline constexpr std::uint64_t CmdNePlusSignaler = 0x80;
inline constexpr std::uint64_t CmdReactiver = 0x100;
// Navigation.
inline constexpr std::uint64_t CmdDetectionPrecedente = 0x200;
inline constexpr std::uint64_t CmdDetectionSuivante = 0x400;
// Personal dictionaries and settings.
inline constexpr std::uint64_t CmdDicoPerso = 0x800;
inline constexpr std::uint64_t CmdAjouterMot = 0x1000;
inline constexpr std::uint64_t CmdReglages = 0x2000;
inline constexpr std::uint64_t CmdRegler = 0x4000;
// Bubble.
inline constexpr std::uint64_t CmdExplication = 0x8000;
inline constexpr std::uint64_t CmdFermerExplication = 0x10000;
inline constexpr std::uint64_t CmdNatureFonction = 0x20000;
inline constexpr std::uint64_t CmdFermerNatureFonction = 0x40000;
inline constexpr std::uint64_t CmdArticlesGuides = 0x80000;
// Other modules and windows.
inline constexpr std::uint64_t CmdDictionnaires = 0x100000;
inline constexpr std::uint64_t CmdGuides = 0x200000;
inline constexpr std::uint64_t CmdAnalyseDetaillee = 0x400000;
inline constexpr std::uint64_t CmdDocumentOriginal = 0x800000;
// List.
inline constexpr std::uint64_t CmdToutesDetections = 0x1000000;
inline constexpr std::uint64_t CmdGroupesDetections = 0x2000000;
inline constexpr std::uint64_t CmdUniformiser = 0x4000000;
inline constexpr std::uint64_t CmdToutCorrigerTypo = 0x8000000;
// The undo of "Ne plus signaler": a verb and the kind of an undo operation, never in the mask.
inline constexpr std::uint64_t CmdSignalerDeNouveau = 0x40000000;
inline constexpr std::uint64_t CmdAfficherDansDicoPerso = 0x80000000;
inline constexpr std::uint64_t CmdToutRetablirTypo = 0x100000000;
inline constexpr std::uint64_t CmdDetectionsIgnorees = 0x200000000;
inline constexpr std::uint64_t CmdInhiberDialogues = 0x400000000;
