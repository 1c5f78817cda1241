// Desktop and headless entry point; the engine core fills in the loop.
int main() { return 0; }
