// The desktop shell serves every file itself; the web deployment's offline
// worker registers here once it is built.
