// A shared object that is no parser plug-in: it exports no factory.
extern "C" __attribute__((visibility("default"))) int GreffonSansFabrique() { return 1; }
