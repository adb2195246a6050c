# The Python module for pip: setuptools runs the project's CMake build of
# the module alone and takes the file it builds. Its version is the
# program's, as tolveri --version prints it.
import os
import pathlib
import re
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = pathlib.Path(__file__).resolve().parent


def version():
    text = (ROOT / "src" / "sweep" / "commandline.cpp").read_text()
    return re.search(r'"tolveri ([0-9]+\.[0-9]+\.[0-9]+)', text).group(1)


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        build = pathlib.Path(self.build_temp).resolve() / "cmake"
        subprocess.run(["cmake", "-S", str(ROOT), "-B", str(build), "-DCMAKE_BUILD_TYPE=Release",
                        "-DBUILD_TESTING=OFF", "-DPython_EXECUTABLE=" + sys.executable], check=True)
        subprocess.run(["cmake", "--build", str(build), "--target", "tolveri_python",
                        "--parallel", str(os.cpu_count() or 1)], check=True)
        target = pathlib.Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(build / "python" / target.name, target)


setup(
    version=version(),
    packages=[],
    ext_modules=[Extension("tolveri", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
    # Beside the CMake presets' build directories, not in them.
    options={"build": {"build_base": "build-python"}},
)
