// The falling-block game as the shell plays it: the drop on the game's clock, the keys that
// steer the piece, and the pause that stops the drop.
#include "blocks/blocks.h"

#include "core/core.h"

uint64_t BlocksNextDue() {
    return Blocks.DropDueAt;
}

// The next drop is set before the step: the step may lock the piece and start the drop anew.
void RunBlocksDue() {
    if (Blocks.DropDueAt == 0 || Blocks.DropDueAt > Now)
        return;
    Blocks.DropDueAt = NextTickAfter(Blocks.DropDueAt, DropInterval());
    StepDown();
}

bool SteerPiece(int key) {
    switch (key) {
    case KeyUp:
        RotatePiece();
        return true;
    case KeyDown:
        // A step the player asks for sounds as a move; a lock sounds as a landing.
        if (CanMoveDown())
            PlayEffect(Effect::Move);
        StepDown();
        return true;
    case KeyLeft:
        MoveLeft();
        return true;
    case KeyRight:
        MoveRight();
        return true;
    case KeySpace:
        HardDrop();
        return true;
    }
    return false;
}

void BlocksKey(int key) {
    if (Game.Paused)
        return;
    SteerPiece(key);
}

// The well shows the table while paused; the drop stops and starts again a full interval on.
void PauseBlocks() {
    Blocks.DropDueAt = 0;
    RequestFullBlocksRepaint();
}

void ResumeBlocks() {
    StartDrop();
}
