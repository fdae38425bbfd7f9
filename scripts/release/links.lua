-- Pandoc filter for the guides as HTML: a link to another guide (NAME.md, with or without an
-- anchor) becomes a link to the page that guide is made into (NAME.html). Links with a scheme
-- (https:, mailto:) and links within the page stay as they are.
function Link(link)
  if link.target:match("^%a[%w+.-]*:") then
    return nil
  end
  local path, anchor = link.target:match("^([^#]*)(.*)$")
  if path:match("%.md$") then
    link.target = path:sub(1, -4) .. ".html" .. anchor
    return link
  end
  return nil
end
