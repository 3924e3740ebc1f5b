"""Draws the pictures of Setup.exe into a folder: make_images.py FOLDER"""

import os
import sys

from app_icon import write_app_icon
from glyphs import write_glyphs
from wizard_picture import write_wizard_picture


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    write_glyphs(folder)
    write_wizard_picture(folder)
    write_app_icon(folder)


if __name__ == "__main__":
    main()
