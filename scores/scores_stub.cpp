// Placeholder bodies until the high scores are built; replace file by file.
#include "scores/scores.h"

HiScoreTable BlocksScores;
HiScoreTable LinesScores;
HiScoreTable CombinedScores;

int32_t EntryScore(const HiScoreEntry&) { return 0; }
void SetEntryScore(HiScoreEntry&, int32_t) {}
void LoadScoreTables() {}
void SaveScoreTables() {}
bool ScoreTablesLoaded() { return false; }
void DrawBlocksScores() {}
void DrawLinesScores() {}
void DrawCombinedScores() {}
void BlocksGameOver() {}
void LinesGameOver() {}
void CombinedGameOver() {}
void PlayerNameKeyUp(int, int) {}
