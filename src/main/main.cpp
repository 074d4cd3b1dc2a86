// Placeholder entry point until the engine's program loop lands.
int main() { return 0; }
