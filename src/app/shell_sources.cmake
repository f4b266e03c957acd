# Sources are listed here as they come.
