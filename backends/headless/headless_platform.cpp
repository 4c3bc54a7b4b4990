// headless backend: the platform is header-only for now
