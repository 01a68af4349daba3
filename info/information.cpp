// Placeholder until the information pages exist.
