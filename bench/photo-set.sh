# The photographs the benchmarks of whole galleries run on, sourced by bench/peers.sh
# and bench/album-peers.sh: JPEG and PNG pictures of 2 to 20 megapixels from Debian's
# wallpaper packages, JPEGs and PNGs taken in turn so both formats are timed, copied
# as p001.jpg, p002.png, ... into "$work/src".
#
# Wants: work (a folder), max_files, and packages (further Debian packages the
# benchmark needs). Installs what is missing with apt-get (as root). Sets jpegs, pngs
# and count.
photo_packages=(lomiri-wallpapers-16.04 lomiri-wallpapers-20.04 mate-backgrounds plasma-workspace-wallpapers
                imagemagick time)
missing=()
for package in "${photo_packages[@]}" "${packages[@]}"; do
  dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null
fi

mkdir -p "$work/src"
shopt -s nullglob
list_photos() {
  find /usr/share/backgrounds /usr/share/wallpapers -type f \( "$@" \) 2>/dev/null | sort
}
mapfile -t jpeg_candidates < <(list_photos -iname '*.jpg' -o -iname '*.jpeg')
mapfile -t png_candidates < <(list_photos -iname '*.png')
candidates=()
for ((i = 0; i < ${#jpeg_candidates[@]} || i < ${#png_candidates[@]}; i++)); do
  [ $i -lt ${#jpeg_candidates[@]} ] && candidates+=("${jpeg_candidates[$i]}")
  [ $i -lt ${#png_candidates[@]} ] && candidates+=("${png_candidates[$i]}")
done
count=0
for file in "${candidates[@]}"; do
  [ $count -ge "$max_files" ] && break
  size=$(identify -ping -format '%w %h' "$file[0]" 2>/dev/null) || continue
  read -r width height <<<"$size"
  pixels=$((width * height))
  [ $pixels -ge 2000000 ] && [ $pixels -le 20000000 ] || continue
  extension=${file##*.}
  extension=${extension,,}
  [ "$extension" = jpeg ] && extension=jpg
  count=$((count + 1))
  cp "$file" "$work/src/$(printf 'p%03d' $count).$extension"
done
[ $count -gt 0 ] || { echo "no photographs found" >&2; exit 1; }
jpegs=("$work"/src/*.jpg)
pngs=("$work"/src/*.png)
