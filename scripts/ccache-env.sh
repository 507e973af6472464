# Sourced by the build scripts: compiles through ccache when it is there, its
# cache outside the checkout (~/.cache/ccache unless CCACHE_DIR says
# otherwise), shared by every build folder and every clone of the project.
if command -v ccache >/dev/null 2>&1; then
  # Paths inside the checkout are hashed relative to it, so a fresh clone in
  # another folder finds what an earlier clone compiled.
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
  export CCACHE_NOHASHDIR=true
  export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-12G}"
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache
fi
