"""The resource build's text check, itself checked: words that fit their box are drawn, words
that run out of it in either language stop the build with their text and their box."""
import sys

from art import canvas
from art.canvas import Canvas, TextOverflow, fit_box, text

for lang in ("zh", "en"):
    canvas.set_language(lang)
    c = Canvas(120, 40).c
    text(c, "升级", 60, 20, fit_box(c, "升级", 30, (10, 110), outline=(0, 0, 0, 1)), outline=(0, 0, 0, 1),
         box=(10, 110))  # fitted: drawn
    try:
        text(c, "一键满级", 60, 20, 30, outline=(0, 0, 0, 1), box=(40, 80))
    except TextOverflow as e:
        assert lang in str(e) and "40.0 to 80.0" in str(e), e
    else:
        sys.exit(f"{lang}: words wider than their box were drawn without a word")
    try:
        text(c, "雇佣兵营地", 110, 20, 20)  # no box given: the picture's own edges hold
    except TextOverflow:
        pass
    else:
        sys.exit(f"{lang}: words off the picture's edge were drawn without a word")
print("text boxes checked")
