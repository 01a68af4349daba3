// Placeholder: the information program is wired in here once it exists.
int main() { return 1; }
