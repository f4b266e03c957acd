# Tests are listed here as they come.
