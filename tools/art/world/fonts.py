"""Copies the game's two fonts from Debian's font packages, with their
licences. Both are SIL Open Font Licence fonts, shipped unmodified."""
import os
import shutil

from common import write_text

REPO_FONTS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'data', 'fonts'))

# target name: (Debian package, font file, copyright file, what it is for)
FONTS = [
    ('game', 'fonts-dotgothic16', '/usr/share/fonts/truetype/dotgothic16/DotGothic16-Regular.ttf',
     '/usr/share/doc/fonts-dotgothic16/copyright', 'DotGothic16 Regular: pixel display font for the HUD, titles and buttons'),
    ('body', 'fonts-comfortaa', '/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf',
     '/usr/share/doc/fonts-comfortaa/copyright', 'Comfortaa Bold: rounded font for longer texts (dialogs, store)'),
]


def _copy(src, dst):
    if os.path.abspath(src) == os.path.abspath(dst):
        return
    shutil.copyfile(src, dst)


def install(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    readme = ['Fonts of Leapling, copied unmodified from Debian packages by tools/art/world/build_world.py.', '']
    for target, pkg, ttf, lic, what in FONTS:
        pairs = ((ttf, target + '.ttf'), (lic, 'LICENSE-%s.txt' % target))
        for src, name in pairs:
            dst = os.path.join(out_dir, name)
            if os.path.exists(src):
                _copy(src, dst)
                continue
            # the package is not installed here: fall back to the copy kept in the repository
            kept = os.path.join(REPO_FONTS, name)
            if os.path.exists(kept):
                _copy(kept, dst)
                continue
            raise SystemExit('fonts: %s is missing and no copy is kept in %s; install it with '
                             '"apt-get install %s"' % (src, REPO_FONTS, pkg))
        readme.append('%s.ttf  %s (Debian package %s, licence in LICENSE-%s.txt)' % (target, what, pkg, target))
    readme.append('')
    readme.append('If the game cannot open them it falls back to DejaVu Sans (fonts-dejavu-core).')
    write_text(os.path.join(out_dir, 'README.txt'), '\n'.join(readme) + '\n')
