#pragma once
// Identifiers of the menu commands (menu 104) and of the internal commands the shell
// sends itself. Both reach the one command handler.

// Menu " File".
constexpr int kMenuNewPulses = 40002;
constexpr int kMenuCreateSeries = 40001;
constexpr int kMenuViewSeriesParameters = 40031;
constexpr int kMenuSelectSetOfPulses = 40016;
constexpr int kMenuSaveImageAs = 40003;
constexpr int kMenuExit = 40004;
constexpr int kMenuSelectAlphabetSets = 40035;
constexpr int kMenuSaveChainTable = 40040;
constexpr int kMenuCopyChainTable = 40041;
constexpr int kMenuSaveErrorTable = 40042;
constexpr int kMenuCopyErrorTable = 40043;

// Menu " Processing".
constexpr int kMenuProcessingSameData = 40017;
constexpr int kMenuProcessingNextData = 40018;
constexpr int kMenuMoreDetails = 40019;
constexpr int kMenuTypeMoreDetails = 40020;
constexpr int kMenuFixedCase = 40021;
constexpr int kMenuUnfixedCase = 40022;
constexpr int kMenuStatisticalSimulation = 40012;
constexpr int kMenuShowStatisticalSimulation = 40015;
constexpr int kMenuRepeatDetection = 40023;
constexpr int kMenuRepeatRecognition = 40024;
constexpr int kMenuRepeatJoint = 40025;
constexpr int kMenuRepeatSeriesProcessing = 40026;

// Menu " Settings", " Select Task Type".
constexpr int kMenuTaskDetection = 40005;
constexpr int kMenuTaskRecognition = 40006;
constexpr int kMenuTaskJoint = 40007;
constexpr int kMenuTaskSeriesProcessing = 40027;
constexpr int kMenuTaskAlphabet = 40034;

// Menu " Settings", " Select Series Type".
constexpr int kMenuSeriesFixedWhole = 40008;
constexpr int kMenuSeriesUnfixedWhole = 40009;
constexpr int kMenuSeriesFixedCutOff = 40010;
constexpr int kMenuSeriesUnfixedCutOff = 40011;
constexpr int kMenuSeriesFixedTuples = 40028;
constexpr int kMenuSeriesUnfixedTuples = 40032;

constexpr int kMenuSubsetSettings = 40029;
constexpr int kMenuDrawingSettings = 40030;

// Menu " Else One".
constexpr int kMenuElseCreateSeries = 40014;
constexpr int kMenuDebuggingRepeat = 40033;
