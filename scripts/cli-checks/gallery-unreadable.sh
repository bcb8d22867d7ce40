# Pictures that cannot be read: each is named with its reason, the count is told and
# the gallery exits 3; the info command prints the sizes their headers claim. An
# animation cut at the frame limit keeps its row and is named, without counting as
# unread. A dropped folder gives the pictures directly inside it, in natural order.
mkdir -p "$work/hostile"
cp "$root/samples/autumn.bmp" "$work/hostile/good.bmp"
# A picture cut short inside its image data.
head -c "$(($(wc -c <"$root/samples/sunset.png") / 2))" "$root/samples/sunset.png" >"$work/hostile/cut.png"
python3 - "$work/hostile" <<'EOF'
import struct, sys, zlib
folder = sys.argv[1]

def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)

def png(width, height, rows):
    # 1-bit gray: a constant picture of this size compresses to little.
    header = struct.pack('>IIBBBBB', width, height, 1, 0, 0, 0, 0)
    return b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', rows) + chunk(b'IEND', b'')

def rows(width, height):
    packer = zlib.compressobj(9)
    row = b'\0' * (1 + (width + 7) // 8)
    return b''.join(packer.compress(row) for _ in range(height)) + packer.flush()

# A valid 30000 x 30000 picture: over the limit of pixels per picture.
open(folder + '/large.png', 'wb').write(png(30000, 30000, rows(30000, 30000)))
# A BMP whose header claims 1,000,000 x 1,000,000 at 24 bits, and 64 bytes of pixels.
header = struct.pack('<IiiHHIIiiII', 40, 1000000, 1000000, 1, 24, 0, 0, 0, 0, 0, 0)
open(folder + '/claims.bmp', 'wb').write(b'BM' + struct.pack('<IHHI', 54 + 64, 0, 0, 54) + header + b'\0' * 64)
# A valid GIF: a 65535 x 65535 screen holding one 1 x 1 frame (and a comment, so that
# the file is long enough to be looked at).
gif = b'GIF89a' + struct.pack('<HHBBB', 65535, 65535, 0x80, 0, 0) + b'\0\0\0\xff\xff\xff'
gif += b'\x21\xfe\x64' + b'c' * 100 + b'\0'
gif += b'\x2c' + struct.pack('<HHHHB', 0, 0, 1, 1, 0) + b'\x02\x02\x44\x01\x00' + b'\x3b'
open(folder + '/screen.gif', 'wb').write(gif)
# An animation of 5000 one-pixel frames, past the limit of 4,096.
frames = b''.join(b'\x2c' + struct.pack('<HHHHB', 0, 0, 1, 1, 0) + b'\x02\x02\x44\x01\x00' for _ in range(5000))
open(folder + '/long.gif', 'wb').write(b'GIF89a' + struct.pack('<HHBBB', 1, 1, 0x80, 0, 0) +
                                      b'\0\0\0\xff\xff\xff' + frames + b'\x3b')
EOF

hostile() { for name in "$@"; do native_path "$work/hostile/$name"; done; }
mapfile -t files < <(hostile cut.png large.png good.bmp claims.bmp screen.gif)
for jobs in 1 4; do
  cli gallery --title "jobs $jobs" --jobs "$jobs" "${files[@]}" >"$work/out" 2>"$work/err"
  check "pictures that cannot be read exit 3 (--jobs $jobs)" test $? -eq 3
  tr -d '\r' <"$work/err" | grep ': ' >"$work/named"
  check "each is named with its reason, in file order (--jobs $jobs)" diff - "$work/named" <<'EOF'
cut.png: damaged or truncated
large.png: larger than the limit: 30000 x 30000 pixels, the limit is 536870911 pixels
claims.bmp: larger than the limit: 1000000 x 1000000 pixels, the limit is 536870911 pixels
screen.gif: larger than the limit: 65535 x 65535 pixels, the limit is 536870911 pixels
EOF
  check "the count is told (--jobs $jobs)" grep -q "^4 of 5 pictures could not be read" <(tr -d '\r' <"$work/err")
done
check "every file is still copied" test "$(ls "$work/hostile/thumbnail/img" | wc -l)" -eq 5
check "the readable picture gets its row" grep -q "'img/good.bmp'" "$work/hostile/thumbnail/jobs 1.html"
check "the pictures too large get none" test "$(ls "$work/hostile/thumbnail/simg")" = \
  "$(printf '%s\n' 'cut (150x93).png' 'good (150x112).bmp')"

cli info "${files[@]}" >"$work/out" 2>/dev/null
check "info of pictures that cannot be read exits 1" test $? -eq 1
check "info shows the sizes the headers claim" diff - <(tr -d '\r' <"$work/out" | cut -f2-) <<'EOF'
png	640	400	damaged
png	30000	30000	too large
bmp	240	180	24	1	still
bmp	1000000	1000000	too large
gif	65535	65535	too large
EOF

cli gallery --title long "$(hostile long.gif)" >"$work/out" 2>"$work/err"
check "an animation cut at the frame limit exits 0" test $? -eq 0
check "the cut animation is named" grep -q "^long.gif: an animation cut at 4096 frames, the limit" \
  <(tr -d '\r' <"$work/err")
check "the cut animation keeps its row" grep -q "'img/long.gif'" "$work/hostile/thumbnail (2)/long.html"
check "a cut animation is not counted as unread" bash -c "! grep -q 'could not be read' '$work/err'"
check "info tells the cut" test "$(cli info "$(hostile long.gif)" | tr -d '\r' | cut -f2-)" = \
  $'gif\t1\t1\t1\t4096\tanimated\tcut at 4096 frames'

# A dropped folder: its three pictures in natural order; its text file, subfolder and
# "._" file (macOS keeps resource forks in these) are left alone.
mkdir -p "$work/drop/pictures/sub"
cp "$root/samples/autumn.bmp" "$work/drop/pictures/photo 10.bmp"
cp "$root/samples/sunset.png" "$work/drop/pictures/photo 9.png"
cp "$root/samples/dots.gif" "$work/drop/pictures/photo 1.gif"
cp "$root/samples/lilac.bmp" "$work/drop/pictures/sub/inside.bmp"
printf 'notes about the pictures, long enough to be looked at by the format detection.....' \
  >"$work/drop/pictures/notes.txt"
head -c 4096 /dev/urandom >"$work/drop/pictures/._photo 1.gif"
cli gallery --title folder "$(native_path "$work/drop/pictures")" >"$work/out" 2>"$work/err"
check "a dropped folder exits 0" test $? -eq 0
check "its three pictures, in natural order" \
  test "$(grep -o "'img/[^']*'" "$work/drop/thumbnail/folder.html" | tr '\n' ' ')" = \
  "'img/photo%201.gif' 'img/photo%209.png' 'img/photo%2010.bmp' "
check "only the pictures are copied" test "$(ls "$work/drop/thumbnail/img" | wc -l)" -eq 3
