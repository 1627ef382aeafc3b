#include "GameScene.h"

// Least form: the round flow that ends or resumes the battle after a revive
// answer grows with the battle's rounds.
void GameScene::relive(bool /*revived*/) {}
