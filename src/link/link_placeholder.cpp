// Serial link: filled in by the link subsystem.
