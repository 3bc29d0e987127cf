-- Neovim's own client against the server, started by the set-up of the
-- README: open main.f of a two-file
-- program, wait for the diagnostic that names sub.f, ask for the definition
-- of the subprogram called and jump there.  Writes "ok" or the failure to
-- $RESULT and quits.
local work, result = os.getenv('WORK'), os.getenv('RESULT')

local function finish(failure)
  local f = io.open(result, 'w')
  f:write(failure or 'ok', '\n')
  f:close()
  vim.cmd(failure and 'cquit!' or 'qall!')
end

local ok, err = pcall(function()
  -- The set-up in init.lua starts the client when a Fortran file opens.
  vim.cmd('edit ' .. work .. '/main.f')
  local buf = vim.api.nvim_get_current_buf()
  local client_id
  assert(vim.wait(10000, function()
    for id, client in pairs(vim.lsp.buf_get_clients(buf)) do
      if client.name == 'quibolt' then client_id = id end
    end
    return client_id ~= nil
  end, 50), 'no quibolt client attached to main.f (filetype ' .. vim.bo.filetype .. ')')

  assert(vim.wait(30000, function() return #vim.diagnostic.get(buf) >= 2 end, 50),
         'no diagnostics for main.f')
  local mismatch
  for _, d in ipairs(vim.diagnostic.get(buf)) do
    if d.message:find('argument data type mismatch', 1, true) then mismatch = d end
  end
  assert(mismatch, 'no argument mismatch among ' .. vim.inspect(vim.diagnostic.get(buf)))
  assert(mismatch.lnum == 1 and mismatch.severity == vim.diagnostic.severity.ERROR
         and mismatch.source == 'quibolt', 'the mismatch: ' .. vim.inspect(mismatch))
  local related = mismatch.user_data.lsp.relatedInformation
  assert(related and related[1].location.uri == vim.uri_from_fname(work .. '/sub.f'),
         'related information: ' .. vim.inspect(related))

  -- "S" of "      CALL S(1)".
  vim.api.nvim_win_set_cursor(0, { 2, 11 })
  local params = vim.lsp.util.make_position_params()
  local answers = vim.lsp.buf_request_sync(buf, 'textDocument/definition', params, 10000)
  local answer = answers and answers[client_id] and answers[client_id].result
  assert(answer, 'no definition: ' .. vim.inspect(answers))
  local location = answer.uri and answer or answer[1]
  vim.lsp.util.jump_to_location(location, 'utf-16')
  local name = vim.api.nvim_buf_get_name(0)
  local cursor = vim.api.nvim_win_get_cursor(0)
  assert(name == work .. '/sub.f' and cursor[1] == 1 and cursor[2] == 17,
         'landed at ' .. name .. ' ' .. vim.inspect(cursor))
  vim.lsp.stop_client(client_id)
  vim.wait(5000, function() return vim.lsp.get_client_by_id(client_id) == nil end, 50)
end)
finish(not ok and tostring(err) or nil)
