// Placeholder: the real terminal is wired in here once it exists.
int main() { return 1; }
