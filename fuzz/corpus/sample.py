#!/usr/bin/env python3
"""Docstring that
spans lines."""
import re
PATTERN = re.compile(r'(\d+)\.(\d+)')  # raw string
def f(x: int = 0x10) -> str:
    return f"{x!r} and {'nested'}" + '''triple'''
