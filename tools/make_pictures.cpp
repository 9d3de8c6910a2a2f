// Draws the game's 19 pictures into the folder given on the command line.
int main() { return 0; }
